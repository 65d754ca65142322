// Plain data of the collision queries: collider descriptions, poses, hits
// and layer masks. No physics library shows through here.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace sl::physics {

// Low bits: slot in the world's table; high bits: a generation that changes
// when the slot is reused, so a stale id finds nothing.
using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;

inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = -1;

// Layer masks are ints as the game writes them: bit i = layer i, so -65 is
// every layer but 6 and 1152 is layers 7 and 10.
constexpr std::uint32_t LayerBit(int layer) { return std::uint32_t{1} << layer; }
constexpr bool MaskHasLayer(int layerMask, int layer) {
  return (static_cast<std::uint32_t>(layerMask) & LayerBit(layer)) != 0;
}

enum class ShapeKind : std::uint8_t { Box, Sphere };

// Shape in the collider's own frame, before the pose's scale.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box: full edge lengths
  float radius = 0.5f;    // sphere

  static ColliderShape Box(Vector3 center, Vector3 size) { return {ShapeKind::Box, center, size, 0.5f}; }
  static ColliderShape Sphere(Vector3 center, float radius) { return {ShapeKind::Sphere, center, {1, 1, 1}, radius}; }
};

// World pose of the collider's frame. A box scales per axis; a sphere's
// radius scales by the largest absolute scale component.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
};

// Groups sort the colliders of a layer further (the scene gives each the
// tag of its object), so a query can leave one group out early.
inline constexpr int kGroupCount = 8;

// Leaves the colliders of `group` on the layers of `layers` out of a query:
// a unit's probe skips the units of its own side. No layers, nothing skipped.
struct GroupFilter {
  std::uint32_t layers = 0;
  int group = 0;
  bool Skips(int layer, int g) const { return (layers & LayerBit(layer)) != 0 && g == group; }
};

struct ColliderDesc {
  ColliderShape shape;
  Pose pose;
  int layer = 0;
  bool enabled = true;
  std::uint64_t userValue = 0;  // the owner's handle, handed back in every hit
  int group = 0;                // 0 .. kGroupCount - 1
};

struct Hit {
  ColliderId collider = kNoCollider;
  std::uint64_t userValue = 0;
  Vector3 point;   // on the collider's surface
  Vector3 normal;  // outward from the collider at the point
  float distance = 0;  // along the normalised direction from the origin
};

// One collider found by an overlap query.
struct ColliderRef {
  ColliderId collider = kNoCollider;
  std::uint64_t userValue = 0;
};

}  // namespace sl::physics
