// Turns the pointer events of one scene object into plain callbacks.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

class GameObject;

class EventTriggerListener : public Behaviour,
                             public IPointerDownHandler,
                             public IPointerClickHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
 public:
  using PointerEvent = std::function<void(PointerEventData&)>;

  PointerEvent OnEventDrag;
  PointerEvent OnEventBeginDrag;
  PointerEvent OnEventEndDrag;
  PointerEvent OnEventPointerDown;
  PointerEvent OnEventPointClick;

  // The listener of `go`, added first when it has none.
  static EventTriggerListener* Get(GameObject* go);

  void OnDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace sl
