// The physics queries as game code asks them: rays, lines, sphere casts and
// overlaps against the scene's colliders, each with a layer mask (bit i =
// layer i; -65 is every layer but 6). Rules:
// - disabled colliders and colliders on inactive objects are never found;
// - a ray or line that starts inside a collider does not hit that collider;
// - a sphere cast reports colliders already touching the sphere where it
//   starts at distance 0;
// - casts come sorted by distance, ties and overlaps in a fixed order.
// Queries see the poses of the last transform sync (after every physics
// step, or SyncTransforms).
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // of the collider's object
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  GameObject* gameObject() const;
};

// Leaves out of a query the colliders on the layers of `layerMask` whose
// objects carry the tag `tagIndex` (GameObject::tagIndex): a unit's probe
// skips its own side's units without visiting them.
struct SkipTagged {
  int layerMask = 0;
  int tagIndex = 0;
};

class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = AllLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int layerMask = AllLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers);
  // The first collider between two points; the distance is measured from start.
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = AllLayers);
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = AllLayers);
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = Infinity, int layerMask = AllLayers);
  // The same into a caller's buffer (the per-step path of units and arrows).
  // With StartOverlaps::Omit the colliders the sphere already touches where
  // it starts (reported first, at distance 0, otherwise) are left out.
  enum class StartOverlaps { Report, Omit };
  static void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                            std::vector<RaycastHit>& results, StartOverlaps startOverlaps = StartOverlaps::Report,
                            SkipTagged skip = {});
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers);
  // The same into a caller's buffer (an arrow tower looks every frame).
  static void OverlapSphere(Vector3 position, float radius, int layerMask, std::vector<Collider*>& results);
  // The first collider OverlapSphere would list that `accept` takes, or
  // null; the rest are never tested (a tower choosing its target).
  static Collider* OverlapSphereFirst(Vector3 position, float radius, int layerMask,
                                      const std::function<bool(Collider*)>& accept, SkipTagged skip = {});
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::Identity(), int layerMask = AllLayers);

  // Copies the transforms that changed since the last sync into the queries.
  static void SyncTransforms();
  // The same for one object and its children only (an object flushing its own move).
  static void SyncTransforms(Transform* root);
};

}  // namespace sl
