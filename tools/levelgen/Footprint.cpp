/*
 * Reduces a template's box collider to a turned rectangle on the ground and does the geometry on
 * such rectangles. TemplateShapes reads a collider from the prefab's JSON once, remembers the
 * outcome and places it in a layout as a GroundBox, which the free functions then test. Corners
 * and the tests take their directions from Axes, so they agree on what a yaw means. Contact counts
 * as a hit for Overlap and SegmentCrosses, while a corner exactly on the border still counts as
 * inside.
 */
#include "Footprint.h"

#include <cmath>

#include "platform/resources/Resources.h"

namespace sl::levelgen {

namespace {

// The box's own axes on the ground, as the engine turns +x and +z by yaw.
void Axes(float yaw, Vector2& ax, Vector2& az) {
  // A turn about +y alone leaves both axes flat and of unit length, so dropping y loses nothing
  // and dot products with them give true distances.
  Quaternion q = Quaternion::Euler({0, yaw, 0});
  Vector3 x = q * Vector3::Right(), z = q * Vector3::Forward();
  ax = {x.x, x.z};
  az = {z.x, z.z};
}

// Separating axis test: the boxes' projections on `axis` do not meet.
bool Separated(const Vector2 a[4], const Vector2 b[4], Vector2 axis) {
  float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
  for (int i = 0; i < 4; ++i) {
    float pa = Vector2::Dot(a[i], axis), pb = Vector2::Dot(b[i], axis);
    amin = std::min(amin, pa), amax = std::max(amax, pa);
    bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
  }
  // Strict comparisons make touching boxes meet: spans 0..2 and 2..3 are not separated.
  return amax < bmin || bmax < amin;
}

}  // namespace

void GroundBox::Corners(Vector2 out[4]) const {
  Vector2 ax, az;
  Axes(yaw, ax, az);
  Vector2 dx = ax * half.x, dz = az * half.y;
  out[0] = centre - dx - dz;
  out[1] = centre + dx - dz;
  out[2] = centre + dx + dz;
  out[3] = centre - dx + dz;
}

bool Overlap(const GroundBox& a, const GroundBox& b) {
  Vector2 ca[4], cb[4];
  a.Corners(ca);
  b.Corners(cb);
  Vector2 axes[4];
  Axes(a.yaw, axes[0], axes[1]);
  Axes(b.yaw, axes[2], axes[3]);
  // Two rectangles are apart exactly when a side direction of one of them separates them, so four
  // axes are enough and the first gap found settles it.
  for (Vector2 axis : axes)
    if (Separated(ca, cb, axis)) return false;
  return true;
}

bool SegmentCrosses(const GroundBox& box, Vector2 a, Vector2 b) {
  // In the box's frame the segment meets an axis-aligned rectangle: clip it
  // against both slabs.
  Vector2 ax, az;
  Axes(box.yaw, ax, az);
  Vector2 pa = a - box.centre, pb = b - box.centre;
  Vector2 la{Vector2::Dot(pa, ax), Vector2::Dot(pa, az)}, lb{Vector2::Dot(pb, ax), Vector2::Dot(pb, az)};
  // t0..t1 is the part of the segment still inside the slabs tested so far, with 0 at `a` and 1 at
  // `b`. Running from -4 to 4 across a half extent of 1 leaves 0.375..0.625.
  float t0 = 0, t1 = 1;
  const float start[2] = {la.x, la.y}, delta[2] = {lb.x - la.x, lb.y - la.y}, half[2] = {box.half.x, box.half.y};
  for (int k = 0; k < 2; ++k) {
    // Parallel to this slab, where dividing would blow up: the segment is either outside it for
    // its whole length or not limited by it. When `a` equals `b`, both rounds come here and the
    // test becomes point in box.
    if (std::fabs(delta[k]) < 1e-9f) {
      if (std::fabs(start[k]) > half[k]) return false;
      continue;
    }
    float u = (-half[k] - start[k]) / delta[k], v = (half[k] - start[k]) / delta[k];
    // A segment running towards the negative side meets the far face first, so entry and exit are
    // put in order.
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

bool Inside(const GroundBox& box, Vector2 lo, Vector2 hi) {
  Vector2 c[4];
  box.Corners(c);
  // The area is convex, so four corners inside mean the whole box is inside.
  for (Vector2 p : c)
    if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) return false;
  return true;
}

const ColliderShape* TemplateShapes::Get(const std::string& prefabName, std::string& error) {
  auto it = shapes_.find(prefabName);
  if (it == shapes_.end()) {
    std::optional<ColliderShape> shape;
    if (auto json = Resources::LoadJson("Prefabs/" + prefabName)) {
      for (const Json& c : json->value("components", Json::array())) {
        // The first BoxCollider decides; later ones on the same template are ignored.
        if (c.value("type", "") != "BoxCollider") continue;
        // A collider that omits a key keeps these defaults: centred on the template, one unit
        // along each side.
        ColliderShape s{{0, 0, 0}, {1, 1, 1}};
        if (c.contains("center")) ReadVector3(c["center"], s.center);
        if (c.contains("size")) ReadVector3(c["size"], s.size);
        shape = s;
        break;
      }
    }
    // Failures are stored too, as an empty optional, so a bad template is not loaded again, yet
    // `error` is set on each request for it.
    it = shapes_.emplace(prefabName, shape).first;
  }
  if (!it->second) {
    error = "the template Prefabs/" + prefabName + " is missing or has no box collider";
    return nullptr;
  }
  // Points into the map's own node, which later insertions do not move, so it stays valid as long
  // as this TemplateShapes does.
  return &*it->second;
}

std::optional<GroundBox> TemplateShapes::Footprint(const std::string& prefabName, Vector3 pos, Vector3 angle,
                                                   std::string& error) {
  const ColliderShape* s = Get(prefabName, error);
  if (!s) return std::nullopt;
  // Only turns about +y keep a footprint a rectangle; layouts use no others.
  Vector3 offset = Quaternion::Euler({0, angle.y, 0}) * s->center;
  // GroundBox wants half extents, so a collider 4 wide and 2 deep gives {2, 1}; its height is
  // dropped.
  return GroundBox{{pos.x + offset.x, pos.z + offset.z}, {s->size.x * 0.5f, s->size.z * 0.5f}, angle.y};
}

}  // namespace sl::levelgen
