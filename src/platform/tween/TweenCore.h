// The state machine behind every tween and sequence: delay, loops, the
// callbacks and the owner whose destruction ends it. Game code uses the
// handles of Tween.h and the builders of Tweens.h instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/tween/Ease.h"

namespace sl {

enum class LoopMode {
  Restart,  // every loop starts again from the start value
  Yoyo,     // every other loop plays backwards
};

namespace tween_detail {

// Frame sums of float steps fall a hair short of round durations.
inline constexpr float kTimeEpsilon = 1e-5f;

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Set up by the builders ----------------------------------------------------
  Handle<GameObject> owner;
  bool hasOwner = false;  // a tween with an owner ends with it
  float delay = 0;
  int loops = 1;          // negative: endless
  LoopMode loopMode = LoopMode::Restart;
  Ease ease = kDefaultEase;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  // State -------------------------------------------------------------------
  int createdFrame = 0;   // the clock starts with the frame after this one
  bool nested = false;    // driven by a sequence, not by the runner
  float position = 0;     // seconds since the start, delay included
  bool started = false;   // the delay is over and the start values are read
  bool complete = false;
  bool killed = false;
  int completedLoops = 0;

  bool IsActive() const { return !complete && !killed; }
  virtual float LoopDuration() const = 0;
  bool IsEndless() const { return loops < 0; }
  // Delay plus every loop; only meaningful for a tween that is not endless.
  float TotalDuration() const;
  float Elapsed() const;

  // Ends the tween where it stands; no callback runs after this.
  void Kill();
  // Moves to `t` seconds from the start (delay included), shows the values
  // there and runs the callbacks that are due. Time only moves forward.
  void GoTo(float t);

 protected:
  // Once, when the delay is over: read the start values.
  virtual void OnStart() {}
  // Lets go of every callback once the tween has ended (they often hold
  // handles of the tween itself).
  virtual void Release();
  // Shows the tween at `fraction` of a loop (yoyo already applied);
  // `loopTime` is the same in seconds. False when the target is gone.
  virtual bool Render(float fraction, float loopTime) = 0;
};

// A tween of one value of type T (float, Vector2, Vector3) between a start
// read when it starts (or given up front) and an end.
template <typename T>
class ValueTween : public TweenCore {
 public:
  std::function<bool(T&)> read;         // false: the target is gone
  std::function<bool(const T&)> write;  // false: the target is gone
  T start{};
  T end{};
  std::optional<T> from;
  float duration = 0;

  float LoopDuration() const override { return duration; }

 protected:
  void OnStart() override {
    if (from) {
      start = *from;
    } else if (!read || !read(start)) {
      Kill();
    }
  }
  bool Render(float fraction, float) override {
    float e = EaseFraction(ease, fraction);
    return write(start + (end - start) * e);
  }
};

// Tweens, intervals and callbacks one after another on one timeline.
class SequenceCore : public TweenCore {
 public:
  struct Item {
    enum Kind { Interval, Callback, Child } kind;
    float start = 0;
    float length = 0;
    std::function<void()> call;
    std::shared_ptr<TweenCore> child;
    bool done = false;
  };
  std::vector<Item> items;
  float length = 0;

  float LoopDuration() const override { return length; }

 protected:
  bool Render(float fraction, float loopTime) override;
  void Release() override;
};

}  // namespace tween_detail
}  // namespace sl
