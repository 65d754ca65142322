/*
 * Turns the state of mouse button 0 into pointer events on a single scene object. Process hands
 * the mouse position to Press, Move and Release in that order, and all three share the one state
 * behind S(): Press picks the target and fills the event data, which Move and Release then update.
 * The target is held by a handle and resolved again at each stage, so once it no longer resolves,
 * the rest of the gesture is dropped.
 */
#include "platform/physics/WorldPointer.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/PointerEvents.h"

namespace sl {
namespace {

struct PointerState {
  WorldPointer::UIHitTest uiHitTest;
  Handle<GameObject> pressed;
  PointerEventData data;
  Vector2 lastPosition;
};

PointerState& S() {
  static PointerState s;
  return s;
}

template <typename H, typename Fn>
void Send(GameObject* go, Fn&& call) {
  SendPointerEvent<H>(go, std::forward<Fn>(call));
}

GameObject* HitUnderPointer(Vector2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  // Clears bit 2 whatever the camera shows: a culling mask of -1 becomes -5.
  int mask = cam->cullingMask & ~(1 << WorldPointer::kIgnoreRaycastLayer);
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit, Physics::Infinity, mask)) return nullptr;
  return hit.gameObject();
}

void Press(Vector2 pos) {
  PointerState& s = S();
  // Cleared before the early returns, so a press on UI or on nothing leaves Move and Release
  // without a target.
  s.pressed.Reset();
  if (s.uiHitTest && s.uiHitTest(pos)) return;
  // The press sees where things stand now, not where the last physics step left them.
  Physics::SyncTransforms();
  GameObject* target = HitUnderPointer(pos);
  if (!target) return;
  s.pressed = target;
  s.data = PointerEventData{};
  s.data.position = pos;
  s.data.pressPosition = pos;
  s.data.pointerPress = target;
  // Process may call Move in this same frame; the delta is then zero and no drag event goes out.
  s.lastPosition = pos;
  Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void Move(Vector2 pos) {
  PointerState& s = S();
  GameObject* target = s.pressed.Get();
  if (!target) return;
  // Updated below the threshold too, so the first drag reports one frame's travel. Pressed at x =
  // 100, then 106 and 112: 106 is too near, 112 starts the drag with a delta of 6.
  s.data.delta = pos - s.lastPosition;
  s.data.position = pos;
  s.lastPosition = pos;
  if (!s.data.dragging) {
    if ((pos - s.data.pressPosition).Length() < WorldPointer::kDragThreshold) return;
    s.data.dragging = true;
    s.data.pointerDrag = target;
    Send<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
  }
  if (s.data.delta.SqrLength() > 0) Send<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void Release(Vector2 pos) {
  PointerState& s = S();
  GameObject* target = s.pressed.Get();
  // Released before the handlers run, so PressedObject() is already empty inside them.
  s.pressed.Reset();
  if (!target) return;
  s.data.delta = pos - s.lastPosition;
  s.data.position = pos;
  Send<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
  if (s.data.dragging) Send<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
  // The up and end-drag handlers may have moved objects, and the click test must see the new
  // places.
  Physics::SyncTransforms();
  if (!s.data.dragging && HitUnderPointer(pos) == target)
    Send<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
}

}  // namespace

[[maybe_unused]] static const int kInputHook = Engine::AddHook(FramePhase::Input, [] { WorldPointer::Process(); });
SL_ON_ENGINE_RESET([] { WorldPointer::Reset(); });

WorldPointer::UIHitTest WorldPointer::SetUIHitTest(UIHitTest test) {
  UIHitTest previous = std::move(S().uiHitTest);
  S().uiHitTest = std::move(test);
  return previous;
}

GameObject* WorldPointer::PressedObject() { return S().pressed.Get(); }

void WorldPointer::Process() {
  Vector2 pos = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) Press(pos);
  if (Input::GetMouseButton(0)) Move(pos);
  if (Input::GetMouseButtonUp(0)) Release(pos);
}

void WorldPointer::Reset() {
  // The UI hit test belongs to the process; the press does not.
  PointerState& s = S();
  s.pressed.Reset();
  s.data = PointerEventData{};
}

}  // namespace sl
