// Pointer events for the UI. In the frame's input phase the pointer is hit-
// tested against raycast-target widgets in reverse draw order; each event
// goes to the components of the hit object, or of its nearest ancestor that
// handles that event: down and up, click (released on the object that took
// the press), and begin-drag / drag / end-drag once the pointer has moved
// beyond the drag threshold. A press on interactive UI (a hit whose object or
// an ancestor handles pointer events) is kept from the world pointer.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sl {

class GameObject;
class Graphic;

class UIEventSystem {
 public:
  // Pixels the pointer must travel before a press becomes a drag.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);

  // The topmost raycast-target widget under a screen point (none: no UI).
  static Graphic* Raycast(Vector2 screen);
  // Every raycast-target widget under the point, topmost first.
  static std::vector<Graphic*> RaycastAll(Vector2 screen);
  // Whether the point is over a widget that handles pointer events (or
  // sits inside one that does).
  static bool IsOverInteractiveUI(Vector2 screen);

  // True while the current press (from its frame to its release frame)
  // started on interactive UI; without a press, whether the pointer is over
  // interactive UI now.
  static bool IsPointerOverUI();
  // The object that took the current press, the one being dragged.
  static GameObject* PressedObject();
  static GameObject* DraggedObject();

  // The frame's dispatch; runs once per frame (the input hook, or the first
  // query of the frame, whichever comes first).
  static void Process();
  static void Reset();
};

}  // namespace sl
