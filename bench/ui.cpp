// UI costs per frame on the demo panel (every widget kind, 12 list items):
// the draw list of a frame in which nothing changed (kept geometry) and the
// same list built from scratch, one pointer hit test, and laying out a
// paragraph.
#include <benchmark/benchmark.h>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIEventSystem.h"

namespace {

struct DemoScene {
  sl::HeadlessHost host{{.screenWidth = 1080, .screenHeight = 2400, .mainScene = ""}};
  DemoScene() {
    sl::GameObject* layer = sl::GameObject::Create("Layer", true);
    layer->AddComponent<sl::CanvasScaler>();
    layer->AddComponent<sl::Canvas>();
    sl::Resources::Instantiate("Panel/DemoPanel", layer->transform());
    host.RunFrames(2);
    sl::UIDrawList::Build();  // glyphs rasterised once, as on the first frame
  }
};

void BM_DrawListDemoPanel(benchmark::State& state) {
  DemoScene scene;
  for (auto _ : state) {
    const sl::UIDrawList& list = sl::UIDrawList::Build();
    benchmark::DoNotOptimize(list.indices.data());
  }
}
BENCHMARK(BM_DrawListDemoPanel)->Unit(benchmark::kMicrosecond);

void BM_DrawListDemoPanelFromScratch(benchmark::State& state) {
  DemoScene scene;
  for (auto _ : state) {
    sl::UIDrawList list = sl::UIDrawList::BuildFresh();
    benchmark::DoNotOptimize(list.indices.data());
  }
}
BENCHMARK(BM_DrawListDemoPanelFromScratch)->Unit(benchmark::kMicrosecond);

void BM_HitTestDemoPanel(benchmark::State& state) {
  DemoScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(sl::UIEventSystem::Raycast({540, 1200}));
}
BENCHMARK(BM_HitTestDemoPanel)->Unit(benchmark::kMicrosecond);

void BM_LayoutChineseParagraph(benchmark::State& state) {
  sl::TextLayoutSettings s;
  s.font = sl::Font::Default();
  s.fontSize = 30;
  s.bounds = {0, 0, 560, 400};
  const char* text = "提示：拖动列表可以滚动，点击头像可以选择。Drag the list to scroll; tap a head to pick it.";
  for (auto _ : state) benchmark::DoNotOptimize(sl::LayoutText(text, s).glyphs.size());
}
BENCHMARK(BM_LayoutChineseParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
