// What a player of the blue side sees of a battle and where their hand is:
// the towers in layout order, where things show on the screen, the battle's
// clock, and a pointer that presses, slides and lets go. The headless
// battle host is one; a scripted run of the whole game is another.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sl {

class ItemConfig;

class BattleView {
 public:
  virtual ~BattleView() = default;

  // The towers in layout order.
  std::vector<ItemConfig*> Towers() const;
  ItemConfig* Tower(int index) const;
  // Where a world point shows on the screen (pixels, origin lower-left).
  Vector2 ScreenPoint(Vector3 world) const;
  // Where the pointer goes to press a tower: the middle of its body on screen.
  Vector2 TowerPoint(int index) const;

  // Game seconds since the battle started (0 before).
  virtual float BattleTime() const = 0;
  // Press at `from`, move in `steps` frames to `to`, release a frame later,
  // from the next frame on.
  virtual void Gesture(Vector2 from, Vector2 to, int steps) = 0;
  // Frames run so far (counts up by one per frame).
  virtual int FramesRun() const = 0;
};

}  // namespace sl
