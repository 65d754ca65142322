// The player's hand: turns "drag tower i to tower j" and "cut the road
// i->j" into pointer presses, moves and releases on the headless host, at the
// screen points the battlefield camera shows those things at.
#pragma once

#include "sim/BattleView.h"
#include "platform/core/Math.h"

namespace sl {

class PointerDriver {
 public:
  static constexpr int kDragSteps = 8;
  static constexpr int kCutSteps = 12;

  explicit PointerDriver(BattleView& battle) : battle_(battle) {}

  // Press on tower `from`, slide to tower `to` and let go, from the next frame.
  void Drag(int from, int to);
  // A swipe across the middle of the drawn road from->to; false (and nothing
  // done) when tower `from` holds no such road.
  bool Cut(int from, int to);
  // Frames the last gesture takes from the next frame on, release included.
  int Frames() const { return frames_; }
  // Whether a gesture is still under way.
  bool Busy() const;

 private:
  bool PressesATower(Vector2 screen) const;
  void Begin(Vector2 from, Vector2 to, int steps);

  BattleView& battle_;
  int frames_ = 0;
  int doneAt_ = 0;  // frame count of the host once the last gesture is over
};

}  // namespace sl
