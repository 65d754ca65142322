/*
 * Lets code attach pointer callbacks to a scene object: Get finds or adds the listener, the caller
 * fills the callbacks it wants, and an event whose callback is empty is dropped.
 */
#include "ui/EventTriggerListener.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace sl {

SL_REGISTER_COMPONENT(EventTriggerListener);

EventTriggerListener* EventTriggerListener::Get(GameObject* go) {
  if (!go) return nullptr;
  // Callers for one object share this listener, so assigning a callback replaces the earlier one.
  if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
  return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnDrag(PointerEventData& e) {
  if (OnEventDrag) OnEventDrag(e);
}
void EventTriggerListener::OnBeginDrag(PointerEventData& e) {
  if (OnEventBeginDrag) OnEventBeginDrag(e);
}
void EventTriggerListener::OnEndDrag(PointerEventData& e) {
  if (OnEventEndDrag) OnEventEndDrag(e);
}
void EventTriggerListener::OnPointerDown(PointerEventData& e) {
  if (OnEventPointerDown) OnEventPointerDown(e);
}
void EventTriggerListener::OnPointerClick(PointerEventData& e) {
  if (OnEventPointClick) OnEventPointClick(e);
}

}  // namespace sl
