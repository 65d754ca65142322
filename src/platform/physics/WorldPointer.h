// The pointer on colliders. In the frame's input phase a press is cast as a
// ray from the main camera; the first collider hit (on the camera's layers,
// never layer 2 "Ignore Raycast") takes it, and the components of its object
// that implement the pointer interfaces hear of it: down at once, begin-drag,
// drag and end-drag while the held pointer moves, and up on release, wherever
// the pointer is then. Click follows up when the release lands on the same
// object. A press that lands on interactive UI does not reach the world.
#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace sl {

class GameObject;

class WorldPointer {
 public:
  // Pixels the pointer must travel before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;
  // Layer that pointer rays ignore.
  static constexpr int kIgnoreRaycastLayer = 2;

  // Whether a screen point is over interactive UI; the UI event system
  // installs it once for the process (it must not capture scene objects: it
  // outlives engine resets). Without one the world takes every press.
  // Returns the test it replaces.
  using UIHitTest = std::function<bool(Vector2 screen)>;
  static UIHitTest SetUIHitTest(UIHitTest test);

  // The object holding the current press, none when nothing is held.
  static GameObject* PressedObject();

  // The frame's dispatch (the input-phase hook calls it).
  static void Process();
  static void Reset();
};

}  // namespace sl
