/*
 * Moves the probe by a two-state machine driven by ray casts. Each Update casts the rays once from
 * the current position, then either walks, picks a side or side-steps on that one result. lines_
 * is rebuilt every frame as the rays are cast.
 */
#include "battle/probes/CheckCollider.h"

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl::probe {

SL_REGISTER_COMPONENT_AS(CheckCollider, "CheckCollider");

namespace {
constexpr Color kRed{1, 0, 0, 1};
constexpr Vector3 kGapHalfExtents{0.5f, 0.5f, 0.5f};
}  // namespace

void CheckCollider::Deserialize(const TemplateFields& f) {
  f.Read("lookAngle", lookAngle);
  f.Read("Length", Length);
  f.Read("lineLength", lineLength);
}

void CheckCollider::Update() {
  lines_.clear();
  Transform* t = transform();
  bool blocked = LookBlockAround();
  float step = Time::deltaTime();
  if (moveState == 0) {
    if (!blocked) {
      t->SetPosition(t->position() + t->forward() * step);
    } else {
      moveState = 1;
      // Right is tried first and wins when both sides are free. The side is kept until the way
      // clears; with 0 the side-step has no length and the probe waits in place.
      gapDirection = FindBlockGap(1) ? 1 : (FindBlockGap(-1) ? -1 : 0);
    }
  } else if (moveState == 1) {
    if (blocked)
      t->SetPosition(t->position() + t->right() * (step * static_cast<float>(gapDirection)));
    else
      moveState = 0;
  }
}

bool CheckCollider::LookBlockAround() {
  int n = lineLength;
  if (n <= 0) return false;
  // With 180 degrees and 2 rays the spacing is 90. At 0.25 s the offset is 45, so the rays point
  // at -45 and 45 degrees.
  float a = lookAngle / static_cast<float>(n);
  // The rays sweep across the arc as time goes by.
  float o = a > 0 ? std::fmod(Time::time() * lookAngle, a) : 0.0f;
  o = std::clamp(o, 0.0f, std::max(a, 0.0f));
  for (int i = 0; i < n; ++i)
    if (CheckLine(a * static_cast<float>(i) - lookAngle * 0.5f + o, kRed)) return true;
  return false;
}

bool CheckCollider::CheckLine(float angle, Color color) {
  Transform* t = transform();
  Vector3 dir = Quaternion::AngleAxis(angle, t->up()) * t->forward();
  lines_.push_back({t->position(), t->position() + dir * Length, color});
  RaycastHit hit;
  return Physics::Raycast(t->position(), dir, hit, Length);
}

bool CheckCollider::FindBlockGap(int sign) {
  Transform* t = transform();
  return Physics::OverlapBox(t->position() + t->right() * static_cast<float>(sign), kGapHalfExtents).empty();
}

}  // namespace sl::probe
