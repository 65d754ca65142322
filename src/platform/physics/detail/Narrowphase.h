// Exact analytic tests of one query against one world-space sphere or
// oriented box. Directions are unit length; distances may be infinite.
#pragma once

#include "platform/physics/WorldShape.h"

namespace sl::physics {

struct Contact {
  float distance = 0;
  Vector3 point;   // on the shape's surface
  Vector3 normal;  // outward from the shape
};

// Closed test: a point on the surface counts as inside.
bool ContainsPoint(const WorldShape& shape, const Vector3& point);

// First entry of the ray into the shape within maxDistance. A ray that
// starts inside (or on) the shape misses it: it only ever leaves it.
bool RayCast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             Contact& out);

enum class SweepResult { Miss, StartsOverlapping, Hit };

// First touch of a moving sphere. StartsOverlapping (touching counts) leaves
// `out` untouched: the caller decides what such a hit reports.
SweepResult SphereCast(const WorldShape& shape, const Vector3& origin, float radius, const Vector3& direction,
                       float maxDistance, Contact& out);

// Closed test between any two shapes: touching counts as overlapping.
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace sl::physics
