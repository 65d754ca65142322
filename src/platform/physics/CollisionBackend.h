// What a query backend does for the collision world. The world owns ids,
// poses and the rules every backend shares (input checks, the start-overlap
// hit record, ordering); a backend only holds the enabled colliders and
// answers raw queries. Colliders reach a backend as world-space shapes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/UniformGrid.h"
#include "platform/physics/WorldShape.h"

namespace sl::physics {

// One collider found by a cast. `startsOverlapping` marks a sphere cast's
// colliders that already touch the sphere where it starts (no point/normal).
struct RawHit {
  ColliderId collider = kNoCollider;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  bool startsOverlapping = false;
};

class CollisionBackend {
 public:
  virtual ~CollisionBackend() = default;

  virtual void Insert(ColliderId id, const WorldShape& shape, int layer) = 0;
  virtual void Update(ColliderId id, const WorldShape& shape, int layer) = 0;
  virtual void Erase(ColliderId id) = 0;

  // Directions are unit length, distances >= 0 (rays: possibly infinite),
  // masks as bits. Results come in any order, one per collider.
  virtual std::optional<RawHit> RayCastClosest(Vector3 origin, Vector3 dir, float maxDistance,
                                               std::uint32_t mask) const = 0;
  virtual void RayCastAll(Vector3 origin, Vector3 dir, float maxDistance, std::uint32_t mask,
                          std::vector<RawHit>& out) const = 0;
  // A zero distance only reports the colliders touching the start sphere.
  virtual void SphereCastAll(Vector3 origin, float radius, Vector3 dir, float maxDistance, std::uint32_t mask,
                             std::vector<RawHit>& out) const = 0;
  virtual void Overlap(const WorldShape& query, std::uint32_t mask, std::vector<ColliderId>& out) const = 0;
};

// Uniform grid + our exact analytic tests: the one the game uses.
std::unique_ptr<CollisionBackend> MakeGridBackend(const GridSettings& settings = {});
// Bullet's collision world: the reference the grid is checked against.
std::unique_ptr<CollisionBackend> MakeBulletBackend();

// The slot part of an id, shared by the world and the backends for dense tables.
inline constexpr int kSlotBits = 20;
inline constexpr std::uint32_t SlotOf(ColliderId id) { return id & ((1u << kSlotBits) - 1); }

}  // namespace sl::physics
