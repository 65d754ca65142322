#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sl::tween_detail {

float TweenCore::TotalDuration() const {
  if (IsEndless()) return std::numeric_limits<float>::infinity();
  return delay + LoopDuration() * static_cast<float>(std::max(1, loops));
}

float TweenCore::Elapsed() const { return std::max(0.0f, position - delay); }

void TweenCore::Kill() {
  if (killed) return;
  killed = true;
  Release();
}

void TweenCore::Release() {
  onUpdate = nullptr;
  onComplete = nullptr;
}

void TweenCore::GoTo(float t) {
  if (!IsActive()) return;
  if (hasOwner && !owner) {
    Kill();  // the owner is gone: end silently
    return;
  }
  position = std::max(position, t);
  if (position + kTimeEpsilon < delay) return;
  if (!started) {
    started = true;
    OnStart();
    if (!IsActive()) return;
  }

  const float d = LoopDuration();
  const float played = std::max(0.0f, position - delay);
  const int count = std::max(1, loops);
  bool done = false;
  int loop = 0;
  float local = 0;
  if (d <= 0) {
    // A loop of no length is over at once; an endless one plays once.
    done = true;
    loop = IsEndless() ? 0 : count - 1;
  } else if (!IsEndless() && played + kTimeEpsilon >= d * static_cast<float>(count)) {
    done = true;
    loop = count - 1;
    local = d;
  } else {
    loop = static_cast<int>(std::floor(played / d));
    local = std::clamp(played - static_cast<float>(loop) * d, 0.0f, d);
  }
  completedLoops = done ? count : loop;

  float fraction = d > 0 ? local / d : 1.0f;
  if (loopMode == LoopMode::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
  if (!Render(fraction, local)) {
    Kill();  // the target is gone: end silently
    return;
  }
  if (!IsActive()) return;  // a callback inside the render ended it
  if (onUpdate) {
    auto update = onUpdate;  // the callback may kill this tween
    update();
    if (!IsActive()) return;
  }
  if (done) {
    complete = true;
    auto finish = std::move(onComplete);
    onComplete = nullptr;
    if (finish) finish();
    Release();
  }
}

bool SequenceCore::Render(float, float loopTime) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (loopTime + kTimeEpsilon < item.start) break;  // not reached yet
    if (item.done) continue;
    switch (item.kind) {
      case Item::Interval:
        if (loopTime + kTimeEpsilon >= item.start + item.length) item.done = true;
        break;
      case Item::Callback: {
        item.done = true;
        auto call = item.call;
        if (call) call();
        break;
      }
      case Item::Child: {
        auto child = item.child;  // the items may not change, but keep it alive
        child->GoTo(std::min(loopTime - item.start, item.length));
        if (!child->IsActive()) item.done = true;
        break;
      }
    }
    if (!IsActive()) return true;  // a callback ended the sequence
  }
  return true;
}

void SequenceCore::Release() {
  TweenCore::Release();
  // Only the fields: Render may be walking the list right now.
  for (Item& item : items) {
    item.call = nullptr;
    if (item.child) item.child->Kill();
  }
}

}  // namespace sl::tween_detail
