// A collider resolved into world space: an oriented box or a sphere. Both
// query backends work on this form, so the pose rules live in one place.
#pragma once

#include "platform/physics/PhysicsTypes.h"

namespace sl::physics {

struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center;
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box frame, unit and orthogonal
  Vector3 halfExtents;                                  // box
  float radius = 0;                                     // sphere
};

struct Bounds {
  Vector3 min, max;
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
};

WorldShape MakeWorldShape(const ColliderShape& shape, const Pose& pose);
WorldShape MakeWorldBox(Vector3 center, Vector3 halfExtents, Quaternion rotation);
WorldShape MakeWorldSphere(Vector3 center, float radius);
// Where the shape's centre lands under the pose: all of a world shape that
// changes when a collider only moves.
inline Vector3 WorldCenter(const ColliderShape& shape, const Pose& pose, const Vector3 axis[3]) {
  Vector3 c = Vector3::Scale(shape.center, pose.scale);
  return pose.position + axis[0] * c.x + axis[1] * c.y + axis[2] * c.z;
}
Bounds BoundsOf(const WorldShape& shape);
// BoundsOf is the centre less and plus this; it does not depend on the centre.
Vector3 BoundsExtent(const WorldShape& shape);
inline Bounds BoundsAround(Vector3 center, Vector3 extent) { return {center - extent, center + extent}; }
// False for a shape made from NaN or infinite input; such a collider cannot be found.
bool IsFinite(const WorldShape& shape);
// The same for all but the centre.
bool IsFiniteApartFromCenter(const WorldShape& shape);

inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Point or direction between world space and a box's frame.
inline Vector3 ToLocalPoint(const WorldShape& s, Vector3 p) {
  Vector3 d = p - s.center;
  return {Vector3::Dot(d, s.axis[0]), Vector3::Dot(d, s.axis[1]), Vector3::Dot(d, s.axis[2])};
}
inline Vector3 ToLocalVector(const WorldShape& s, Vector3 v) {
  return {Vector3::Dot(v, s.axis[0]), Vector3::Dot(v, s.axis[1]), Vector3::Dot(v, s.axis[2])};
}
inline Vector3 ToWorldVector(const WorldShape& s, Vector3 v) {
  return s.axis[0] * v.x + s.axis[1] * v.y + s.axis[2] * v.z;
}
inline Vector3 ToWorldPoint(const WorldShape& s, Vector3 p) { return s.center + ToWorldVector(s, p); }

}  // namespace sl::physics
