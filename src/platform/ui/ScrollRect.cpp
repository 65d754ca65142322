/*
 * Moves a content rectangle under a viewport as the pointer drags it, and lets it glide or spring
 * back after release. Beginning a drag records the pointer and content positions, and each drag
 * event works out the new position from that pair. LateUpdate samples the speed during a drag and
 * afterwards spends it as a glide or a pull towards the edge. Bounds are measured in the view's
 * local space but corrections are added to the anchored position, so both must share scale and
 * axes. Position changes go through SetContentPosition, which holds locked axes still and raises
 * the event.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace sl {

SL_REGISTER_COMPONENT(ScrollRect);

namespace {

// The rubber band: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
  // An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The result keeps
  // the sign and stays below viewSize however far the pointer goes.
  if (viewSize <= 0) return 0;
  float a = std::fabs(overStretching);
  return (1 - 1 / (a * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped approach to `target` (settles in about `smoothTime`).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make the
  // motion diverge.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // A step that reaches or passes the target lands on it and loses its speed, otherwise the
  // content would swing back and forth across the edge.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* c) {
  content = c;
  // The speed and previous position describe the old content. Kept, they would push the new
  // content or read the swap as a very fast drag.
  velocity_ = {};
  hasPrev_ = false;
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = ViewRect();
  Rect r = v ? v->rect() : Rect{};
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  RectTransform* v = ViewRect();
  // With nothing to measure, the content counts as exactly filling the view, so no correction
  // arises.
  if (!c || !v) return ViewBounds();
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (const Vector3& w : c->GetWorldCorners()) {
    Vector3 l = v->InverseTransformPoint(w);
    mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
    mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
  }
  // Content smaller than the view behaves as if it filled the view around
  // its pivot, so it rests where it was authored.
  Bounds view = ViewBounds();
  Vector2 size = mx - mn, viewSize = view.max - view.min, pivot = c->pivot;
  if (size.x < viewSize.x) {
    float d = viewSize.x - size.x;
    mn.x -= d * pivot.x;
    mx.x += d * (1 - pivot.x);
  }
  // For a view 100 high and content 40 high with pivot.y = 1, the bottom drops by 60 and the top
  // stays, so the content rests against the top edge.
  if (size.y < viewSize.y) {
    float d = viewSize.y - size.y;
    mn.y -= d * pivot.y;
    mx.y += d * (1 - pivot.y);
  }
  return {mn, mx};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == ScrollMovement::Unrestricted) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  if (horizontal) {
    float mn = b.min.x + delta.x, mx = b.max.x + delta.x;
    // ContentBounds is at least as large as the view, so a gap opens at one end only. With the
    // view at 0..100 and content at 0..300, a delta of 20 puts the left end at 20 and the offset
    // becomes -20.
    if (mn > view.min.x)
      offset.x = view.min.x - mn;
    else if (mx < view.max.x)
      offset.x = view.max.x - mx;
  }
  if (vertical) {
    float mn = b.min.y + delta.y, mx = b.max.y + delta.y;
    if (mx < view.max.y)
      offset.y = view.max.y - mx;
    else if (mn > view.min.y)
      offset.y = view.min.y - mn;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition;
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  // LateUpdate comes here every frame while nothing is dragged, so without this return listeners
  // would be called for content at rest.
  if (p == cur) return;
  c->SetAnchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

// Succeeds wherever the pointer is, even outside the view, so a drag can continue beyond the edge.
// Only a missing view rectangle fails.
bool ScrollRect::PointerInView(Vector2 screen, Vector2& local) const {
  RectTransform* v = ViewRect();
  if (!v) return false;
  Canvas* canvas = nullptr;
  // The nearest canvas at or above the view does the conversion. Without one, screen pixels are
  // taken as world coordinates.
  for (Transform* t = v; t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
  Vector3 world = canvas ? canvas->ScreenToWorld(screen) : Vector3{screen.x, screen.y, 0};
  Vector3 l = v->InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

Vector2 ScrollRect::normalizedPosition() {
  Bounds view = ViewBounds(), b = ContentBounds();
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    // With nothing to scroll the divisor below would be about zero, so the result is simply one
    // end or the other.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin + 1e-4f ? 1.0f : 0.0f;
    // A view at 0..100 over content at -50..250 gives (0 + 50) / (300 - 100) = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
  };
  return {axis(view.min.x, view.max.x - view.min.x, b.min.x, b.max.x - b.min.x),
          axis(view.min.y, view.max.y - view.min.y, b.min.y, b.max.y - b.min.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  Vector2 pos = c->anchoredPosition;
  // The hidden length is what does not fit in the view. With 200 hidden and the view starting at
  // 0, p = 0.25 wants the content to start at -50, and the position shifts by the difference. An
  // axis with nothing hidden stays put.
  float hidden = (b.max.x - b.min.x) - (view.max.x - view.min.x);
  if (hidden > 0) pos.x += (view.min.x - p.x * hidden) - b.min.x;
  hidden = (b.max.y - b.min.y) - (view.max.y - view.min.y);
  if (hidden > 0) pos.y += (view.min.y - p.y * hidden) - b.min.y;
  velocity_ = {};
  SetContentPosition(pos);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  // Passing the current horizontal value back holds that axis in place, though the speed of both
  // axes is cleared.
  SetNormalizedPosition({normalizedPosition().x, v});
}

void ScrollRect::SetHorizontalNormalizedPosition(float h) {
  SetNormalizedPosition({h, normalizedPosition().y});
}

// A press catches gliding content even when no drag follows.
void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // From where the finger went down, so the content keeps up with it
  // despite the drag threshold.
  Vector2 local;
  if (!PointerInView(e.pressPosition, local)) return;
  dragging_ = true;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition;
  velocity_ = {};
  // The first LateUpdate of the drag then only records a position, and speed is sampled from the
  // next one.
  hasPrev_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vector2 local;
  if (!PointerInView(e.position, local)) return;
  // Working from the start pair rather than adding up movements keeps the rubber band's reduction
  // from accumulating between events.
  Vector2 pos = contentStart_ + (local - pointerStart_);
  // Bounds are measured where the content is now, so the wanted position is passed as a difference
  // from it.
  Vector2 offset = CalculateOffset(pos - content->anchoredPosition);
  pos += offset;
  if (movementType == ScrollMovement::Elastic) {
    Bounds view = ViewBounds();
    // The offset has already put the content on the edge, and this lets part of the overshoot back
    // out. Pulling 100 too far in a view of 200 leaves it about 43 beyond the edge.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.max.x - view.min.x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.max.y - view.min.y);
  }
  SetContentPosition(pos);
}

// The sampled speed is kept, as LateUpdate starts the glide from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  // SendPointerEvent skips disabled components, so OnEndDrag may not arrive and the drag has to
  // end here.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  // The drag speed below is divided by dt, so a frame without elapsed time is skipped.
  if (dt <= 0) return;
  Vector2 pos = c->anchoredPosition;
  if (!dragging_) {
    Vector2 offset = CalculateOffset({});
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? pos.x : pos.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movementType == ScrollMovement::Elastic && off != 0) {
        // The pull takes precedence over the glide but inherits its speed, so content that coasts
        // past an edge slows and returns smoothly.
        p = SmoothDamp(p, p + off, v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 falls to
        // 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      // The glide may have crossed an edge in this very step, so the new position is tested, not
      // the current one.
      Vector2 off = CalculateOffset(pos - c->anchoredPosition);
      if (off.x != 0) velocity_.x = 0;
      if (off.y != 0) velocity_.y = 0;
      pos += off;
    }
    SetContentPosition(pos);
  } else if (inertia && hasPrev_) {
    // The release velocity follows the recent drag speed.
    Vector2 now = (c->anchoredPosition - prevPosition_) / dt;
    // The weight grows with the frame time: 0.02 s blends in a fifth of the new sample, and 0.1 s
    // or more replaces the old speed entirely.
    velocity_ = Vector2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
  }
  prevPosition_ = c->anchoredPosition;
  hasPrev_ = true;
}

void ScrollRect::Deserialize(const TemplateFields& f) {
  // The key is tested first so that a template without it keeps the handle already set.
  if (f.Has("content")) content = f.ReadComponent<RectTransform>("content");
  if (f.Has("viewport")) viewport = f.ReadComponent<RectTransform>("viewport");
  f.Read("horizontal", horizontal);
  f.Read("vertical", vertical);
  std::string m;
  if (f.Read("movementType", m)) {
    if (m == "Unrestricted") movementType = ScrollMovement::Unrestricted;
    else if (m == "Elastic") movementType = ScrollMovement::Elastic;
    else if (m == "Clamped") movementType = ScrollMovement::Clamped;
    else f.Error("movementType", "expected \"Unrestricted\", \"Elastic\" or \"Clamped\"");
  }
  f.Read("elasticity", elasticity);
  f.Read("inertia", inertia);
  f.Read("decelerationRate", decelerationRate);
}

}  // namespace sl
