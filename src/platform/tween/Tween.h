// Handles of running tweens and sequences. A handle may be empty ("no
// tween"); copies refer to the same tween. A tween that has finished or was
// killed stays readable through its handles and ignores further calls.
//
//   Tween pulse = Tweens::Scale(button->transform(), 1.1f, 1.0f).Loop(-1, LoopMode::Yoyo);
//   ...
//   if (pulse) pulse.Kill();
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace sl {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit operator bool() const { return core_ != nullptr; }
  // Waiting for its delay or playing.
  bool IsActive() const { return core_ && core_->IsActive() && (!core_->hasOwner || core_->owner); }
  bool IsComplete() const { return core_ && core_->complete; }
  // Ends it where it stands; no callback runs after this.
  void Kill() const {
    if (core_) core_->Kill();
  }
  // One loop, in seconds.
  float Duration() const { return core_ ? core_->LoopDuration() : 0.0f; }
  // Seconds played since the delay ended, every loop counted.
  float Elapsed() const { return core_ ? core_->Elapsed() : 0.0f; }
  int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
  bool operator==(const TweenHandle& o) const { return core_ == o.core_; }

 protected:
  explicit TweenHandle(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}
  // Changes made while the tween still waits or plays; others are ignored.
  tween_detail::TweenCore* Editable() const { return core_ && core_->IsActive() ? core_.get() : nullptr; }
  std::shared_ptr<tween_detail::TweenCore> core_;
};

class Tween : public TweenHandle {
 public:
  Tween() = default;
  // For the builders of Tweens.h.
  explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : TweenHandle(std::move(core)) {}

  Tween& WithEase(Ease ease);
  Tween& WithDelay(float seconds);
  // `loops` times in all (negative: endless), each restarting or going back.
  Tween& Loop(int loops, LoopMode mode = LoopMode::Restart);
  // Starts from this value instead of the target's value at the start, and
  // shows it at once. The type must match the tweened value.
  Tween& StartFrom(float value);
  Tween& StartFrom(Vector2 value);
  Tween& StartFrom(Vector3 value);
  // After every advance, once the new value is shown.
  Tween& OnUpdate(std::function<void()> callback);
  // Once, after the last loop.
  Tween& OnComplete(std::function<void()> callback);

 private:
  friend class Sequence;
  template <typename T>
  Tween& StartFromValue(T value);
};

// Tweens, intervals and callbacks one after another. The sequence's own
// update callback runs on every advance, whatever part of it is playing.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  // For the builders of Tweens.h.
  explicit Sequence(std::shared_ptr<tween_detail::SequenceCore> core) : TweenHandle(core), seq_(std::move(core)) {}

  // Adds a tween that is set up and has not started yet (its delay and loops
  // count as they are now); the sequence drives it from then on.
  Sequence& Then(Tween tween);
  Sequence& Wait(float seconds);
  Sequence& Call(std::function<void()> callback);
  Sequence& WithDelay(float seconds);
  Sequence& OnUpdate(std::function<void()> callback);
  Sequence& OnComplete(std::function<void()> callback);

 private:
  // Items may be added only before the sequence starts.
  tween_detail::SequenceCore* Growable(const char* what) const;
  std::shared_ptr<tween_detail::SequenceCore> seq_;
};

}  // namespace sl
