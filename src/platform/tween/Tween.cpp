/*
 * Configures running tweens and assembles sequences through chainable handles. Each setter first
 * asks for the editable core and does nothing when the handle is empty or its tween has ended, so
 * a chain can continue regardless. A sequence grows by appending items at its current length, and
 * every item that takes time pushes that length on.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/Log.h"

namespace sl {

using tween_detail::SequenceCore;
using tween_detail::ValueTween;

Tween& Tween::WithEase(Ease ease) {
  if (auto* c = Editable()) c->ease = ease;
  return *this;
}

Tween& Tween::WithDelay(float seconds) {
  if (auto* c = Editable()) c->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::Loop(int loops, LoopMode mode) {
  if (auto* c = Editable()) {
    // Zero loops would play nothing, so it counts as one; negative stays endless.
    c->loops = loops == 0 ? 1 : loops;
    c->loopMode = mode;
  }
  return *this;
}

template <typename T>
Tween& Tween::StartFromValue(T value) {
  // The cast also gives null for an inactive tween, so the check below logs only a real type
  // mismatch.
  auto* c = dynamic_cast<ValueTween<T>*>(Editable());
  if (!c) {
    if (Editable()) Log::Error("a tween's start value must have the type of the value it tweens");
    return *this;
  }
  c->from = value;
  // The value is shown at once; if the write reports failure, the tween ends here.
  if (!c->write(value)) c->Kill();
  return *this;
}

Tween& Tween::StartFrom(float value) { return StartFromValue(value); }
Tween& Tween::StartFrom(Vector2 value) { return StartFromValue(value); }
Tween& Tween::StartFrom(Vector3 value) { return StartFromValue(value); }

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* c = Editable()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* c = Editable()) c->onComplete = std::move(callback);
  return *this;
}

SequenceCore* Sequence::Growable(const char* what) const {
  if (!seq_ || !seq_->IsActive()) return nullptr;
  if (seq_->position > 0) {
    Log::Error(std::string("a sequence that has started takes no more items (") + what + ")");
    return nullptr;
  }
  return seq_.get();
}

Sequence& Sequence::Then(Tween tween) {
  SequenceCore* s = Growable("a tween");
  if (!s || !tween.core_) return *this;
  auto child = tween.core_;
  // The nested flag keeps a tween from joining twice, since two drivers would both advance it.
  if (child->nested || child->position > 0 || !child->IsActive()) {
    Log::Error("only a tween that has not started can join a sequence");
    return *this;
  }
  // Must come before the length is taken, because later items need a finite start.
  if (child->IsEndless()) {
    Log::Warning("an endless tween in a sequence plays one loop");
    child->loops = 1;
  }
  child->nested = true;
  // Fixed from here on. After a 2 second tween and a 1 second wait, the next item starts at 3.
  float length = child->TotalDuration();
  s->items.push_back({SequenceCore::Item::Child, s->length, length, nullptr, child});
  s->length += length;
  return *this;
}

Sequence& Sequence::Wait(float seconds) {
  if (SequenceCore* s = Growable("an interval")) {
    float length = seconds > 0 ? seconds : 0;
    s->items.push_back({SequenceCore::Item::Interval, s->length, length, nullptr, nullptr});
    s->length += length;
  }
  return *this;
}

Sequence& Sequence::Call(std::function<void()> callback) {
  // Takes no time, so the item added next starts at the same moment.
  if (SequenceCore* s = Growable("a callback"))
    s->items.push_back({SequenceCore::Item::Callback, s->length, 0, std::move(callback), nullptr});
  return *this;
}

Sequence& Sequence::WithDelay(float seconds) {
  if (auto* c = Editable()) c->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
  if (auto* c = Editable()) c->onUpdate = std::move(callback);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  if (auto* c = Editable()) c->onComplete = std::move(callback);
  return *this;
}

}  // namespace sl
