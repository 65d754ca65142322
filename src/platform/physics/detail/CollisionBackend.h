// What a query backend does for the collision world. The world owns ids,
// poses and the rules every backend shares (input checks, user values,
// ordering); a backend only holds the enabled colliders and answers raw
// queries. Colliders reach a backend as world-space shapes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/detail/UniformGrid.h"
#include "platform/physics/WorldShape.h"

namespace sl::physics {

// A sphere cast's hit on a collider already touching the sphere where it
// starts: distance 0, at the cast's origin, facing back along the cast (no
// normal for a sphere that does not move).
inline Hit StartOverlapHit(ColliderId id, const Vector3& origin, const Vector3& dir) { return {id, 0, origin, -dir, 0}; }

class CollisionBackend {
 public:
  virtual ~CollisionBackend() = default;

  // `bounds` is BoundsOf(shape): the world keeps what a moving collider's
  // bounds need between moves, so it works them out.
  virtual void Insert(ColliderId id, const WorldShape& shape, const Bounds& bounds, int layer, int group) = 0;
  virtual void Update(ColliderId id, const WorldShape& shape, const Bounds& bounds, int layer, int group) = 0;
  virtual void Erase(ColliderId id) = 0;

  // Directions are unit length, distances >= 0 (rays: possibly infinite),
  // masks as bits. Hits are appended in any order, one per collider, with
  // the user value left for the world to fill.
  virtual std::optional<Hit> RayCastClosest(const Vector3& origin, const Vector3& dir, float maxDistance,
                                            std::uint32_t mask) const = 0;
  virtual void RayCastAll(const Vector3& origin, const Vector3& dir, float maxDistance, std::uint32_t mask,
                          std::vector<Hit>& out) const = 0;
  // A zero distance only reports the colliders touching the start sphere.
  // Without `startOverlaps` those are left out altogether. A backend may
  // leave out what `skip` names early; the world drops the rest.
  virtual void SphereCastAll(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                             std::uint32_t mask, bool startOverlaps, const GroupFilter& skip,
                             std::vector<Hit>& out) const = 0;
  virtual void Overlap(const WorldShape& query, std::uint32_t mask, std::vector<ColliderId>& out) const = 0;
  // The colliders that may overlap the query (every one Overlap finds, and
  // perhaps more), each once, in any order; Confirms tells which do. A
  // caller after the first of them that it takes tests only what it needs.
  // A backend may leave out what `skip` names early; the world drops the rest.
  virtual void OverlapCandidates(const WorldShape& query, std::uint32_t mask, const GroupFilter& skip,
                                 std::vector<ColliderId>& out) const = 0;
  virtual bool Confirms(ColliderId candidate, const WorldShape& query) const = 0;
};

// Uniform grid + our exact analytic tests: the one the game uses.
std::unique_ptr<CollisionBackend> MakeGridBackend(const GridSettings& settings = {});
// Bullet's collision world: the reference the grid is checked against.
std::unique_ptr<CollisionBackend> MakeBulletBackend();

// The slot part of an id, shared by the world and the backends for dense tables.
inline constexpr int kSlotBits = 20;
inline constexpr std::uint32_t SlotOf(ColliderId id) { return id & ((1u << kSlotBits) - 1); }

}  // namespace sl::physics
