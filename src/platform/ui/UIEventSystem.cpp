/*
 * Turns the frame's left mouse button into pointer calls on scene objects. Process runs once per
 * frame number: it refreshes the canvases, then passes the pointer through Press, Move and Release
 * in that order, so a button that goes down and up within one frame still gives a whole click. The
 * three steps share one EventState, which keeps the objects of the press as handles and resolves
 * them again after callbacks, because a handler may destroy them. Queries about the press call
 * Process first and so answer for the current frame even before the input hook has run.
 */
#include "platform/ui/UIEventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/WorldPointer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIDrawOrder.h"

namespace sl {
namespace {

// Lives from one press to the next. Objects are held as handles since they can disappear between
// frames; a processedFrame of -1 means no frame has been dispatched yet.
struct EventState {
  float dragThreshold = 10.0f;
  int processedFrame = -1;
  bool pressing = false;
  bool pressOverUI = false;
  bool pressEndedThisFrame = false;
  bool eligibleForClick = false;
  Handle<GameObject> pressHit;    // the object under the press
  Handle<GameObject> pointerPress;  // the object that took the press
  Handle<GameObject> pointerDrag;   // the drag handler found at the press
  PointerEventData data;
  Vector2 lastPosition;
};

// Built on first use, so code that runs during static initialization can reach it in any order.
EventState& S() {
  static EventState s;
  return s;
}

template <typename H>
bool Handles(GameObject* go) {
  // The handler interfaces are found by casting each component. A disabled component does not
  // count, so FindHandler goes on to the parent.
  for (const auto& c : go->Components())
    if (c->IsAlive() && c->enabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The object itself or its nearest ancestor with an enabled H.
template <typename H>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (Handles<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

template <typename H, typename Fn>
void Send(GameObject* go, Fn&& call) {
  SendPointerEvent<H>(go, std::forward<Fn>(call));
}

bool IsInteractive(GameObject* go) {
  return FindHandler<IPointerDownHandler>(go) || FindHandler<IPointerUpHandler>(go) ||
         FindHandler<IPointerClickHandler>(go) || FindHandler<IBeginDragHandler>(go) ||
         FindHandler<IDragHandler>(go) || FindHandler<IEndDragHandler>(go);
}

GameObject* HitObject(Vector2 screen) {
  Graphic* g = UIEventSystem::Raycast(screen);
  return g ? g->gameObject() : nullptr;
}

// Records everything about the press before calling the down handler, so a handler that asks for
// PressedObject or IsPointerOverUI gets the new press.
void Press(Vector2 pos) {
  EventState& s = S();
  GameObject* hit = HitObject(pos);
  s.pressing = true;
  // Decided once here and kept until the release frame ends, wherever the pointer goes meanwhile.
  s.pressOverUI = hit && IsInteractive(hit);
  s.pressHit = hit;
  // Fresh data drops the delta and the dragging flag of the previous press.
  s.data = PointerEventData{};
  s.data.position = pos;
  s.data.pressPosition = pos;
  s.lastPosition = pos;
  s.eligibleForClick = true;
  s.pointerPress.Reset();
  s.pointerDrag.Reset();
  // A press on nothing still counts as pressing; Move and Release then find empty handles and send
  // no events.
  if (!hit) return;
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  // With no down handler the click handler takes the press.
  GameObject* press = down ? down : FindHandler<IPointerClickHandler>(hit);
  s.pointerPress = press;
  // Looked up apart from the press, so a button can take the press while a list above it in the
  // hierarchy takes the drag.
  s.pointerDrag = FindHandler<IDragHandler>(hit);
  s.data.pointerPress = press;
  if (down) Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void Move(Vector2 pos) {
  EventState& s = S();
  // Movement since the previous call, not since the press; the distance from the press is measured
  // separately below.
  s.data.delta = pos - s.lastPosition;
  s.data.position = pos;
  s.lastPosition = pos;
  GameObject* drag = s.pointerDrag.Get();
  if (!drag) return;
  if (!s.data.dragging) {
    // With a threshold of 10, a pointer 6 right and 7 up of the press (about 9.2) is still a
    // press; 6 right and 8 up (exactly 10) starts the drag. With a threshold of 0 the first Move
    // starts it, even without movement.
    if ((pos - s.data.pressPosition).Length() < s.dragThreshold) return;
    s.data.dragging = true;
    s.data.pointerDrag = drag;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
    // A drag taken by another object (a list behind a button) ends the
    // press: no click follows.
    if (GameObject* press = s.pointerPress.Get(); press && press != drag) {
      // When the same object has both press and drag, this branch is skipped: the press stays, and
      // a release over that object still clicks after the drag.
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
      s.eligibleForClick = false;
      s.pointerPress.Reset();
      s.data.pointerPress = nullptr;
    }
    // The begin-drag or up handler may have destroyed the dragged object.
    drag = s.pointerDrag.Get();
    if (!drag) return;
  }
  // The frame that starts a drag sends begin-drag and then drag; a frame without movement sends no
  // drag.
  if (s.data.delta.SqrLength() > 0) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

// Sends up, then click, then end-drag. The hit test for the click comes after the up handler, so
// it sees whatever that handler showed or hid.
void Release(Vector2 pos) {
  EventState& s = S();
  s.data.delta = pos - s.lastPosition;
  s.data.position = pos;
  GameObject* press = s.pointerPress.Get();
  if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
  // Click only when released over the object that took the press.
  GameObject* under = FindHandler<IPointerClickHandler>(HitObject(pos));
  // Resolved again because the up handler may have destroyed the object.
  press = s.pointerPress.Get();
  // Both sides must be the same object: if a child took the press with a down handler and its
  // parent has the click handler, they differ and no click is sent.
  if (press && s.eligibleForClick && under == press)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
  if (s.data.dragging)
    if (GameObject* drag = s.pointerDrag.Get())
      Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
  // Cleared after the callbacks, so handlers can still ask for the pressed and dragged objects.
  s.pressing = false;
  // Keeps IsPointerOverUI on the press's answer for the rest of this frame, although the press is
  // over.
  s.pressEndedThisFrame = true;
  s.data.dragging = false;
  s.pointerPress.Reset();
  s.pointerDrag.Reset();
}

}  // namespace

[[maybe_unused]] static const int kUIInputHook = Engine::AddHook(FramePhase::Input, [] { UIEventSystem::Process(); });
// The variable exists to run this registration at startup: it gives the world pointer the test
// that tells whether a point is on interactive UI.
[[maybe_unused]] static const bool kWorldGuard = [] {
  WorldPointer::SetUIHitTest([](Vector2 screen) { return UIEventSystem::IsOverInteractiveUI(screen); });
  return true;
}();
SL_ON_ENGINE_RESET([] { UIEventSystem::Reset(); });

float UIEventSystem::dragThreshold() { return S().dragThreshold; }
// A negative threshold becomes 0.
void UIEventSystem::SetDragThreshold(float pixels) { S().dragThreshold = pixels < 0 ? 0 : pixels; }

std::vector<Graphic*> UIEventSystem::RaycastAll(Vector2 screen) {
  std::vector<Graphic*> hits;
  std::vector<UIDrawItem> items = CollectUIDrawItems();
  // Items come in draw order, so walking backwards meets the topmost first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    // Checked again after collecting, since a size callback during the walk may have switched off
    // a widget already listed.
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    if (g->ContainsScreenPoint(screen)) hits.push_back(g);
  }
  return hits;
}

// Same tests as RaycastAll, but stops at the first hit. A widget that handles no events still
// blocks those below it.
Graphic* UIEventSystem::Raycast(Vector2 screen) {
  std::vector<UIDrawItem> items = CollectUIDrawItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    if (g->ContainsScreenPoint(screen)) return g;
  }
  return nullptr;
}

bool UIEventSystem::IsOverInteractiveUI(Vector2 screen) {
  GameObject* hit = HitObject(screen);
  return hit && IsInteractive(hit);
}

bool UIEventSystem::IsPointerOverUI() {
  Process();
  EventState& s = S();
  if (s.pressing || s.pressEndedThisFrame) return s.pressOverUI;
  return IsOverInteractiveUI(Input::mousePosition());
}

GameObject* UIEventSystem::PressedObject() {
  Process();
  return S().pointerPress.Get();
}

GameObject* UIEventSystem::DraggedObject() {
  Process();
  EventState& s = S();
  return s.data.dragging ? s.pointerDrag.Get() : nullptr;
}

void UIEventSystem::Process() {
  EventState& s = S();
  if (s.processedFrame == Time::frameCount()) return;
  // Set before any dispatch: a handler that calls a query comes back into Process, which must
  // return at once instead of dispatching again.
  s.processedFrame = Time::frameCount();
  s.pressEndedThisFrame = false;
  // Every frame, pointer or not: canvases follow the screen and widgets
  // whose rectangle changed size are told. Both are cheap while nothing
  // changed; the draw items are only collected for a hit test.
  RefreshUIAndCheckSizes();
  Vector2 pos = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) Press(pos);
  // The release frame counts too, since the button may no longer read as held. A drag thus gets
  // its last movement before Release ends it.
  if (s.pressing && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) Move(pos);
  if (s.pressing && Input::GetMouseButtonUp(0)) Release(pos);
}

// The drag threshold is a setting and survives; the press is dropped without up or end-drag
// events, and the frame number may be processed again.
void UIEventSystem::Reset() {
  float threshold = S().dragThreshold;
  S() = EventState{};
  S().dragThreshold = threshold;
}

}  // namespace sl
