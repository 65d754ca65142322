#include "platform/physics/WorldShape.h"

#include <cmath>

namespace sl::physics {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

WorldShape MakeWorldBox(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  Quaternion q = rotation.Normalized();
  s.axis[0] = q * Vector3::Right();
  s.axis[1] = q * Vector3::Up();
  s.axis[2] = q * Vector3::Forward();
  s.halfExtents = Abs(halfExtents);
  return s;
}

WorldShape MakeWorldSphere(Vector3 center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

WorldShape MakeWorldShape(const ColliderShape& shape, const Pose& pose) {
  // Scale applies in the collider's frame before the rotation, so a scaled
  // box stays a box (no shear: the pose is already flattened to world space).
  Quaternion q = pose.rotation.Normalized();
  Vector3 center = pose.position + q * Vector3::Scale(shape.center, pose.scale);
  if (shape.kind == ShapeKind::Sphere) {
    Vector3 s = Abs(pose.scale);
    return MakeWorldSphere(center, shape.radius * std::max({s.x, s.y, s.z}));
  }
  return MakeWorldBox(center, Vector3::Scale(Abs(shape.size), Abs(pose.scale)) * 0.5f, q);
}

Bounds BoundsOf(const WorldShape& s) {
  if (s.kind == ShapeKind::Sphere) {
    Vector3 r{s.radius, s.radius, s.radius};
    return {s.center - r, s.center + r};
  }
  Vector3 e;
  for (int i = 0; i < 3; ++i) {
    e[i] = std::fabs(s.axis[0][i]) * s.halfExtents.x + std::fabs(s.axis[1][i]) * s.halfExtents.y +
           std::fabs(s.axis[2][i]) * s.halfExtents.z;
  }
  return {s.center - e, s.center + e};
}

bool IsFinite(const WorldShape& s) {
  if (!IsFinite(s.center)) return false;
  if (s.kind == ShapeKind::Sphere) return std::isfinite(s.radius);
  return IsFinite(s.halfExtents) && IsFinite(s.axis[0]) && IsFinite(s.axis[1]) && IsFinite(s.axis[2]);
}

}  // namespace sl::physics
