// Ground footprints: what a tower or an obstacle covers on the plane y = 0,
// read from its template's box collider. Overlaps and lines of sight are
// worked out on these rectangles.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace sl::levelgen {

// A rectangle on the ground (x, z), turned by `yaw` degrees about +y as the
// engine turns a scene object.
struct GroundBox {
  Vector2 centre;  // (x, z)
  Vector2 half;    // half extents along the box's own x and z
  float yaw = 0;

  GroundBox Grown(float by) const { return {centre, {half.x + by, half.y + by}, yaw}; }
  // Corners in order around the box.
  void Corners(Vector2 out[4]) const;
};

bool Overlap(const GroundBox& a, const GroundBox& b);
// Whether the segment from `a` to `b` crosses the box (touching counts).
bool SegmentCrosses(const GroundBox& box, Vector2 a, Vector2 b);
bool Inside(const GroundBox& box, Vector2 lo, Vector2 hi);

// A template's box collider as authored: centre and size in its own frame.
struct ColliderShape {
  Vector3 center;
  Vector3 size;
};

// The colliders of the templates under Prefabs/, read once each.
class TemplateShapes {
 public:
  // None (with `error`) when the template is missing or has no box collider.
  const ColliderShape* Get(const std::string& prefabName, std::string& error);

  // The footprint of `prefabName` placed at `pos` turned by `angle` (Euler degrees).
  std::optional<GroundBox> Footprint(const std::string& prefabName, Vector3 pos, Vector3 angle, std::string& error);

 private:
  std::map<std::string, std::optional<ColliderShape>> shapes_;
};

}  // namespace sl::levelgen
