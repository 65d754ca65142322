// Pointer events delivered to components of the object under the pointer.
// The UI event system (and the world pointer for colliders) calls these on
// every component of the target object that implements them.
#pragma once

#include "platform/core/Math.h"

namespace sl {

class GameObject;

struct PointerEventData {
  Vector2 position;        // screen pixels, origin lower-left
  Vector2 delta;           // movement since the last event
  Vector2 pressPosition;   // where the pointer went down
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* pointerDrag = nullptr;   // the object being dragged
  bool dragging = false;
  bool used = false;  // set by a handler to stop further handling
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace sl
