// Box and sphere colliders and the queries the game asks of them: ray and
// line casts, sphere casts, sphere and box overlaps, all filtered by a layer
// mask. Rules shared by every backend:
// - a ray or line that starts inside (or on) a collider never hits it;
// - a sphere cast reports colliders already touching the sphere where it
//   starts at distance 0, with point = the cast's origin and normal = the
//   reversed cast direction (zero for a zero direction);
// - disabled colliders, and colliders with a non-finite pose, are not found;
// - casts come sorted by distance, then collider id; overlaps by collider id;
// - a zero or non-finite direction finds nothing for rays, and only the
//   start overlaps for sphere casts; negative radii and distances count as 0.
// Not thread-safe: queries share scratch state.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace sl::physics {

class CollisionBackend;

enum class BackendKind {
  Grid,    // uniform grid + exact analytic tests; what the game uses
  Bullet,  // Bullet's collision world; the reference
};

class CollisionWorld {
 public:
  explicit CollisionWorld(BackendKind backend = BackendKind::Grid);
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  ColliderId Add(const ColliderDesc& desc);
  // False for an id that is not (or no longer) in the world.
  bool Remove(ColliderId id);
  void SetPose(ColliderId id, const Pose& pose);
  void SetShape(ColliderId id, const ColliderShape& shape);
  void SetEnabled(ColliderId id, bool enabled);
  // Layers outside 0..31 are refused with an error in the log.
  void SetLayer(ColliderId id, int layer);
  // Groups outside 0..kGroupCount-1 are refused with an error in the log.
  void SetGroup(ColliderId id, int group);
  void SetUserValue(ColliderId id, std::uint64_t value);

  const ColliderDesc* Find(ColliderId id) const;
  std::size_t Count() const { return count_; }
  BackendKind Backend() const { return backendKind_; }

  // maxDistance may be infinite.
  std::optional<Hit> RayCast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) const;
  void RayCastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, std::vector<Hit>& out) const;
  // First hit between two points; the distance is measured from `from`.
  std::optional<Hit> LineCast(Vector3 from, Vector3 to, int layerMask) const;
  // Colliders the sphere already touches where it starts come first, at
  // distance 0, unless `startOverlaps` is false: then they are left out.
  // The colliders `skip` names are never reported.
  void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                     std::vector<Hit>& out, bool startOverlaps = true, const GroupFilter& skip = {}) const;
  void OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<ColliderRef>& out) const;
  // The first of OverlapSphere's colliders (in its order) that `accept`
  // takes; those after it are never tested: a tower picking one target.
  // `accept` may run other queries, not this one.
  // The colliders `skip` names are never offered.
  std::optional<ColliderRef> FirstOverlapSphere(Vector3 center, float radius, int layerMask,
                                                const std::function<bool(const ColliderRef&)>& accept,
                                                const GroupFilter& skip = {}) const;
  void OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int layerMask,
                  std::vector<ColliderRef>& out) const;

  // Allocating forms for callers outside the hot path.
  std::vector<Hit> RayCastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) const;
  std::vector<Hit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                 int layerMask) const;
  std::vector<ColliderRef> OverlapSphere(Vector3 center, float radius, int layerMask) const;
  std::vector<ColliderRef> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int layerMask) const;

 private:
  struct Record;

  Record* Live(ColliderId id);
  const Record* Live(ColliderId id) const;
  // Puts the record's current state into the backend: in, out or moved.
  void Sync(Record& record);
  // Gives a backend's hits their user values and order.
  void FinishHits(std::vector<Hit>& out) const;
  // Drops the hits on colliders `skip` names (a backend may have left them out already).
  void DropSkipped(std::vector<Hit>& out, const GroupFilter& skip) const;

  BackendKind backendKind_;
  std::unique_ptr<CollisionBackend> backend_;
  std::vector<Record> records_;
  std::vector<std::uint64_t> userValues_;  // by slot, apart from the records for the hit loop
  std::vector<std::uint32_t> freeSlots_;
  std::size_t count_ = 0;
  mutable std::vector<ColliderId> scratchIds_;
  mutable std::vector<ColliderId> candidates_;  // FirstOverlapSphere's, apart: `accept` may query
};

}  // namespace sl::physics
