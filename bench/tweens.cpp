// The tween pass of one frame: endless yoyo pulses on UI objects, as the
// screens and the towers' read-outs keep them. A frame lasts 11.1 ms at
// 90 fps; the pass should stay a small slice of it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

namespace {

void BM_TweenPass(benchmark::State& state) {
  sl::Engine::Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* go = sl::GameObject::Create("Pulse", true);
    sl::Tweens::Scale(go->transform(), 1.1f, 1.0f).WithEase(sl::Ease::OutQuad).Loop(-1, sl::LoopMode::Yoyo);
  }
  sl::Engine::RunFrame(1.0f / 90.0f);  // past their creation frame
  for (auto _ : state) sl::TweenRunner::Advance(1.0f / 90.0f);
  state.SetItemsProcessed(state.iterations() * n);
  sl::Engine::Reset();
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SequencePass(benchmark::State& state) {
  sl::Engine::Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* go = sl::GameObject::Create("Banner", true);
    sl::Tweens::NewSequence(go)
        .Wait(1.0f)
        .Call([] {})
        .Then(sl::Tweens::AnchorY(go->rectTransform(), 0, 1e6f).WithEase(sl::Ease::OutBounce))
        .OnUpdate([] {});
  }
  sl::Engine::RunFrame(2.0f);  // every sequence inside its tween
  for (auto _ : state) sl::TweenRunner::Advance(1.0f / 90.0f);
  state.SetItemsProcessed(state.iterations() * n);
  sl::Engine::Reset();
}
BENCHMARK(BM_SequencePass)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
