#include "platform/physics/WorldShape.h"

#include <cmath>

namespace sl::physics {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

namespace {

// Unit quaternion (identity for a null one; NaN stays NaN and is caught by IsFinite).
Quaternion Unit(Quaternion q) {
  float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (std::fabs(n - 1.0f) < 1e-6f) return q;
  // n is the squared length, hence the squared epsilon. NaN fails both comparisons and flows on
  // into the result.
  if (n < kEpsilon * kEpsilon) return Quaternion::Identity();
  float inv = 1.0f / std::sqrt(n);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

// The rotation's matrix columns: cheaper than rotating three vectors.
void Axes(Quaternion q, Vector3 axis[3]) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // A quarter turn about y has y = w = 0.707, so yy = wy = 0.5 and the x axis becomes (0, 0, -1).
  axis[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
  axis[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
  axis[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
}

}  // namespace

WorldShape MakeWorldBox(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  Axes(Unit(rotation), s.axis);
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
  WorldShape s;
  Axes(Unit(pose.rotation), s.axis);
  s.center = WorldCenter(shape, pose, s.axis);
  Vector3 scale = Abs(pose.scale);
  if (shape.kind == ShapeKind::Sphere) {
    s.kind = ShapeKind::Sphere;
    s.radius = std::fabs(shape.radius) * std::max({scale.x, scale.y, scale.z});
  } else {
    s.kind = ShapeKind::Box;
    s.halfExtents = Vector3::Scale(Abs(shape.size), scale) * 0.5f;
  }
  return s;
}

Vector3 BoundsExtent(const WorldShape& s) {
  if (s.kind == ShapeKind::Sphere) return {s.radius, s.radius, s.radius};
  Vector3 e;
  for (int i = 0; i < 3; ++i) {
    e[i] = std::fabs(s.axis[0][i]) * s.halfExtents.x + std::fabs(s.axis[1][i]) * s.halfExtents.y +
           std::fabs(s.axis[2][i]) * s.halfExtents.z;
  }
  return e;
}

Bounds BoundsOf(const WorldShape& s) { return BoundsAround(s.center, BoundsExtent(s)); }

bool IsFiniteApartFromCenter(const WorldShape& s) {
  if (s.kind == ShapeKind::Sphere) return std::isfinite(s.radius);
  return IsFinite(s.halfExtents) && IsFinite(s.axis[0]) && IsFinite(s.axis[1]) && IsFinite(s.axis[2]);
}

bool IsFinite(const WorldShape& s) { return IsFinite(s.center) && IsFiniteApartFromCenter(s); }

}  // namespace sl::physics
