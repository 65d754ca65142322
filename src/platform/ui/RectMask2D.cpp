/*
 * Finds the upright screen box that a mask clips to by projecting its world corners through a
 * canvas.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace sl {

SL_REGISTER_COMPONENT(RectMask2D);

Rect RectMask2D::ScreenRect() const {
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return {};
  Canvas* canvas = canvas_.Find(transform());
  // The box starts inverted so the first corner sets all four sides. A rotated mask gives a box
  // larger than itself.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& w : rt->GetWorldCorners()) {
    Vector2 s = canvas ? canvas->WorldToScreen(w) : Vector2{w.x, w.y};
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace sl
