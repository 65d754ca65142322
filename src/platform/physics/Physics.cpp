/*
 * Turns the game's physics questions into calls on the collision world held by PhysicsScene, and
 * turns the answers back into scene objects. The world knows a collider only by the number in
 * userValue, which ColliderOf casts back to the Collider pointer that PhysicsScene::Enter stored
 * there. Queries that return many hits pass through one shared scratch buffer and are copied out
 * before the call returns, while single-hit queries convert the optional result directly. No query
 * syncs transforms itself, so a pose changed since the last sync is not seen until SyncTransforms
 * runs.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/GameObject.h"

namespace sl {
namespace {

// The collider is dereferenced for its transform, so the world must only hand back hits whose
// Collider object still exists.
RaycastHit ToRaycastHit(const physics::Hit& h) {
  Collider* c = PhysicsScene::ColliderOf(h.userValue);
  return {c, c->transform(), h.point, h.normal, h.distance};
}

// Clearing keeps the capacity, so a caller that passes the same vector each step soon stops
// allocating.
void ToRaycastHits(const std::vector<physics::Hit>& hits, std::vector<RaycastHit>& out) {
  out.clear();
  if (hits.empty()) return;  // most casts of a unit's probe
  out.reserve(hits.size());
  for (const physics::Hit& h : hits) out.push_back(ToRaycastHit(h));
}

void ToColliders(const std::vector<physics::ColliderRef>& refs, std::vector<Collider*>& out) {
  out.clear();
  out.reserve(refs.size());
  for (const physics::ColliderRef& r : refs) out.push_back(PhysicsScene::ColliderOf(r.userValue));
}

std::vector<Collider*> ToColliders(const std::vector<physics::ColliderRef>& refs) {
  std::vector<Collider*> out;
  ToColliders(refs, out);
  return out;
}

// Reused between queries: the game asks thousands per second. At namespace
// scope (constant-initialised): a local static would be guarded at each call.
std::vector<physics::Hit> scratchHits;
// One buffer serves every caller, so its contents last only until the next multi-hit cast, and two
// such casts must not run at once on different threads. Nothing here empties it between queries;
// the world's call is relied on to replace what it holds.
std::vector<physics::Hit>& Scratch() { return scratchHits; }

}  // namespace

// A default RaycastHit has no collider and gives null here instead of dereferencing it.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// On a miss `hit` keeps whatever it held before, so callers must test the return value and not
// hit.collider.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  auto h = PhysicsScene::Get().World().RayCast(origin, direction, maxDistance, layerMask);
  if (!h) return false;
  hit = ToRaycastHit(*h);
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  PhysicsScene::Get().World().RayCastAll(origin, direction, maxDistance, layerMask, Scratch());
  std::vector<RaycastHit> out;
  ToRaycastHits(Scratch(), out);
  return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask) {
  auto h = PhysicsScene::Get().World().LineCast(start, end, layerMask);
  if (!h) return false;
  hit = ToRaycastHit(*h);
  return true;
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask) {
  return PhysicsScene::Get().World().LineCast(start, end, layerMask).has_value();
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask) {
  std::vector<RaycastHit> out;
  SphereCastAll(origin, radius, direction, maxDistance, layerMask, out);
  return out;
}

// The default skip has layer mask 0 and so leaves nothing out. With layerMask 1152 and tagIndex 3,
// colliders on layers 7 and 10 (128 + 1024) are skipped if their object has tag index 3, while the
// same tag on another layer is still reported.
void Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                            std::vector<RaycastHit>& results, StartOverlaps startOverlaps, SkipTagged skip) {
  const physics::GroupFilter filter{static_cast<std::uint32_t>(skip.layerMask), skip.tagIndex};
  PhysicsScene::Get().World().SphereCastAll(origin, radius, direction, maxDistance, layerMask, Scratch(),
                                            startOverlaps == StartOverlaps::Report, filter);
  if (Scratch().empty())
    results.clear();  // most casts of a unit's probe
  else
    ToRaycastHits(Scratch(), results);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
  return ToColliders(PhysicsScene::Get().World().OverlapSphere(position, radius, layerMask));
}

void Physics::OverlapSphere(Vector3 position, float radius, int layerMask, std::vector<Collider*>& results) {
  // Static so that its capacity survives between calls; like the scratch buffer it is shared by
  // all callers, and is read out into `results` before returning.
  static std::vector<physics::ColliderRef> refs;
  PhysicsScene::Get().World().OverlapSphere(position, radius, layerMask, refs);
  ToColliders(refs, results);
}

// `accept` runs inside the world's search, once for each candidate offered, until it returns true.
// It must not be an empty function: calling one throws std::bad_function_call, though only once a
// candidate turns up.
Collider* Physics::OverlapSphereFirst(Vector3 position, float radius, int layerMask,
                                      const std::function<bool(Collider*)>& accept, SkipTagged skip) {
  auto found = PhysicsScene::Get().World().FirstOverlapSphere(
      position, radius, layerMask, [&](const physics::ColliderRef& r) { return accept(PhysicsScene::ColliderOf(r.userValue)); },
      {static_cast<std::uint32_t>(skip.layerMask), skip.tagIndex});
  return found ? PhysicsScene::ColliderOf(found->userValue) : nullptr;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask) {
  return ToColliders(PhysicsScene::Get().World().OverlapBox(center, halfExtents, orientation, layerMask));
}

void Physics::SyncTransforms() { PhysicsScene::Get().SyncTransforms(); }
// A null root does nothing; it does not fall back to syncing the whole scene.
void Physics::SyncTransforms(Transform* root) { PhysicsScene::Get().SyncTransforms(root); }

}  // namespace sl
