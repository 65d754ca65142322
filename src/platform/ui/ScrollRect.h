// A scroll view: dragging moves the content inside the viewport, held to
// the viewport's edges (clamped, or elastic with a rubber band), gliding on
// after release (inertia). The viewport usually carries a RectMask2D.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace sl {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the scroll rect's own rectangle when none
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;        // seconds to settle back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  UIEvent<Vector2> onValueChanged;  // the normalised position

  void SetContent(RectTransform* c);
  // 0 at the left / bottom end of the content, 1 at the right / top end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  void SetHorizontalNormalizedPosition(float h);
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  RectTransform* ViewRect() const;
  // Content and view bounds in the view's local space.
  struct Bounds {
    Vector2 min, max;
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move (after `delta`) to sit inside the view.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 anchored);
  bool PointerInView(Vector2 screen, Vector2& local) const;

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace sl
