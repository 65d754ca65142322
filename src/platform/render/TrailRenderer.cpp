/*
 * Keeps recorded positions in time order, dropping old ones from the front and adding new ones at
 * the back in each late update.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  // Oldest first: drop what has outlived the trail.
  auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time; });
  points_.erase(points_.begin(), expired);
  // Expiry has already run, so a trail that stops emitting still fades: with `time` 0.2, a point
  // from 0.7 is gone at 1.0.
  if (!emitting) return;
  Vector3 pos = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().position, pos) >= minVertexDistance)
    points_.push_back({pos, now});
}

void TrailRenderer::Deserialize(const TemplateFields& f) {
  Renderer::Deserialize(f);
  f.Read("time", time);
  f.Read("startWidth", startWidth);
  f.Read("endWidth", endWidth);
  float width = 0;
  // Sets only the start width, and wins over "startWidth".
  if (f.Read("width", width)) startWidth = width;
  f.Read("startColor", startColor);
  f.Read("endColor", endColor);
  f.Read("minVertexDistance", minVertexDistance);
  f.Read("emitting", emitting);
}

}  // namespace sl
