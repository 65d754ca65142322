#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenCore.h"

namespace sl {
namespace {

using tween_detail::TweenCore;

std::vector<std::shared_ptr<TweenCore>>& Live() {
  static std::vector<std::shared_ptr<TweenCore>> list;
  return list;
}

void EnsureHook() {
  // Hooks outlive engine resets, so one registration serves the process.
  static const bool hooked = [] {
    Engine::AddHook(FramePhase::Tweens, [] { TweenRunner::Advance(Time::deltaTime()); });
    return true;
  }();
  (void)hooked;
}

}  // namespace

SL_ON_ENGINE_RESET([] { TweenRunner::Clear(); });

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
  EnsureHook();
  tween->createdFrame = Time::frameCount();
  Live().push_back(std::move(tween));
}

void TweenRunner::Advance(float deltaSeconds) {
  auto& live = Live();
  const int frame = Time::frameCount();
  if (deltaSeconds > 0) {
    // Index loop over the tweens that existed before the pass: callbacks may
    // add tweens, which start with the next frame.
    const std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::shared_ptr<TweenCore> t = live[i];
      if (t->nested || !t->IsActive() || t->createdFrame == frame) continue;
      t->GoTo(t->position + deltaSeconds);
    }
  }
  // Owners destroyed meanwhile end their tweens too, without callbacks.
  for (auto& t : live)
    if (t->IsActive() && t->hasOwner && !t->owner) t->Kill();
  live.erase(std::remove_if(live.begin(), live.end(),
                            [](const std::shared_ptr<TweenCore>& t) { return t->nested || !t->IsActive(); }),
             live.end());
}

int TweenRunner::KillAll(const GameObject* owner) {
  if (!owner) return 0;
  int n = 0;
  for (auto& t : Live()) {
    if (t->IsActive() && !t->nested && t->hasOwner && t->owner.Get() == owner) {
      t->Kill();
      ++n;
    }
  }
  return n;
}

std::size_t TweenRunner::ActiveCount() {
  std::size_t n = 0;
  for (auto& t : Live())
    if (!t->nested && t->IsActive() && (!t->hasOwner || t->owner)) ++n;
  return n;
}

void TweenRunner::Clear() {
  auto& live = Live();
  for (auto& t : live) t->Kill();
  live.clear();
}

}  // namespace sl
