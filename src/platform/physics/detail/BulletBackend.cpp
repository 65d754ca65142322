// The reference backend: Bullet's collision world (dbvt broadphase, GJK
// casts, contact algorithms). Exact enough to check the grid against, but
// a sphere sweep costs some microseconds, too slow for every unit.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/CollisionBackend.h"

namespace sl::physics {

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btTransform TransformOf(const WorldShape& s) {
  const Vector3 &a = s.axis[0], &b = s.axis[1], &c = s.axis[2];
  btMatrix3x3 basis(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
  return btTransform(basis, ToBt(s.center));
}

// Bullet's default box margin rounds edges by 0.04; our boxes are sharp.
// (A zero margin breaks its GJK ray cast, so rays meet boxes through its
// slab test instead.) Spheres are all margin anyway.
std::unique_ptr<btConvexInternalShape> MakeShape(const WorldShape& s) {
  if (s.kind == ShapeKind::Sphere) return std::make_unique<btSphereShape>(s.radius);
  auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
  box->setMargin(0);
  return box;
}

// Builds a temporary query object around a shape that outlives it.
struct QueryObject {
  std::unique_ptr<btConvexInternalShape> shape;
  btCollisionObject object;
  explicit QueryObject(const WorldShape& s) : shape(MakeShape(s)) {
    object.setCollisionShape(shape.get());
    object.setWorldTransform(TransformOf(s));
  }
};

// Broadphase candidates of a ray that pass the layer mask.
struct RayCandidates : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*> objects;
  int mask;
  RayCandidates(const btVector3& from, const btVector3& to, int layerMask) : mask(layerMask) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (proxy->m_collisionFilterGroup & mask) objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  std::vector<std::pair<const btCollisionObject*, btCollisionWorld::LocalConvexResult>> hits;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (!normalInWorldSpace) r.m_hitNormalLocal = r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.emplace_back(r.m_hitCollisionObject, r);
    return m_closestHitFraction;  // unchanged: keep collecting every hit
  }
};

struct ContactCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  std::vector<const btCollisionObject*> found;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Contact tests also report near misses with a positive distance.
    if (cp.getDistance() <= 0) {
      const btCollisionObject* other = a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
      found.push_back(other);
    }
    return 0;
  }
};

class BulletBackend final : public CollisionBackend {
 public:
  BulletBackend() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}

  // Groups are not kept: the world drops skipped hits after the query.
  void Insert(ColliderId id, const WorldShape& shape, const Bounds& /*bounds*/, int layer, int /*group*/) override {
    std::uint32_t slot = SlotOf(id);
    if (slot >= objects_.size()) objects_.resize(slot + 1);
    auto obj = std::make_unique<Object>();
    obj->id = id;
    obj->kind = shape.kind;
    obj->shape = MakeShape(shape);
    obj->object.setCollisionShape(obj->shape.get());
    obj->object.setWorldTransform(TransformOf(shape));
    obj->object.setUserPointer(obj.get());
    // Groups are layers; every collider accepts every query, so the query's
    // own mask alone decides (Bullet tests the filter both ways).
    world_.addCollisionObject(&obj->object, static_cast<int>(LayerBit(layer)), -1);
    objects_[slot] = std::move(obj);
  }

  void Update(ColliderId id, const WorldShape& shape, const Bounds& /*bounds*/, int layer, int /*group*/) override {
    Object& obj = *objects_[SlotOf(id)];
    if (!SameSize(obj, shape)) {
      obj.shape = MakeShape(shape);
      obj.kind = shape.kind;
      obj.object.setCollisionShape(obj.shape.get());
    }
    obj.object.setWorldTransform(TransformOf(shape));
    obj.object.getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(LayerBit(layer));
    world_.updateSingleAabb(&obj.object);
  }

  void Erase(ColliderId id) override {
    auto& obj = objects_[SlotOf(id)];
    world_.removeCollisionObject(&obj->object);
    obj.reset();
  }

  std::optional<Hit> RayCastClosest(const Vector3& o, const Vector3& d, float maxDistance,
                                    std::uint32_t mask) const override {
    // The closest-hit callback would stop at a collider the ray starts in;
    // collect them all and drop those instead.
    std::vector<Hit> all;
    RayCastAll(o, d, maxDistance, mask, all);
    if (all.empty()) return std::nullopt;
    return *std::min_element(all.begin(), all.end(), [](const Hit& a, const Hit& b) {
      return a.distance < b.distance || (a.distance == b.distance && a.collider < b.collider);
    });
  }

  void RayCastAll(const Vector3& o, const Vector3& d, float maxDistance, std::uint32_t mask,
                  std::vector<Hit>& out) const override {
    float length = ReachableLength(o, maxDistance, 0);
    if (length <= 0) return;
    btVector3 from = ToBt(o), to = ToBt(o + d * length);
    RayCandidates candidates(from, to, static_cast<int>(mask));
    broadphase_.rayTest(from, to, candidates);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    for (const btCollisionObject* object : candidates.objects) {
      const Object& obj = *static_cast<const Object*>(object->getUserPointer());
      if (StartsInside(obj, from)) continue;
      btScalar fraction = 1;
      btVector3 normal;
      if (obj.kind == ShapeKind::Box) {
        // Bullet's GJK ray cast misses large flat boxes (ground slabs); its
        // slab test in the box's frame is exact.
        const btTransform& t = object->getWorldTransform();
        btVector3 h = static_cast<const btBoxShape&>(*obj.shape).getHalfExtentsWithMargin();
        if (!btRayAabb(t.invXform(from), t.invXform(to), -h, h, fraction, normal)) continue;
        normal = t.getBasis() * -normal;  // btRayAabb's normal points into the box
      } else {
        btCollisionWorld::ClosestRayResultCallback single(from, to);
        single.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the default cast is off by ~0.02
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(object), obj.shape.get(),
                                        object->getWorldTransform(), single);
        if (!single.hasHit()) continue;
        fraction = single.m_closestHitFraction;
        normal = single.m_hitNormalWorld;
      }
      float t = static_cast<float>(fraction) * length;
      out.push_back({obj.id, 0, o + d * t, FromBt(normal.normalized()), t});
    }
  }

  void SphereCastAll(const Vector3& o, float r, const Vector3& d, float maxDistance, std::uint32_t mask,
                     bool startOverlaps, const GroupFilter& /*skip*/, std::vector<Hit>& out) const override {
    // Sweeps report colliders overlapping the start inconsistently: take
    // those from a contact test at the start and the rest from the sweep.
    std::vector<ColliderId> atStart;
    Overlap(MakeWorldSphere(o, r), mask, atStart);
    std::sort(atStart.begin(), atStart.end());
    if (startOverlaps)
      for (ColliderId id : atStart) out.push_back(StartOverlapHit(id, o, d));

    float length = ReachableLength(o, maxDistance, r);
    if (length <= 0) return;
    btSphereShape cast(r);
    btTransform from(btQuaternion::getIdentity(), ToBt(o));
    btTransform to(btQuaternion::getIdentity(), ToBt(o + d * length));
    SweepCollector cb;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    world_.convexSweepTest(&cast, from, to, cb);
    std::size_t first = out.size();
    for (const auto& [object, hit] : cb.hits) {
      const Object& obj = *static_cast<const Object*>(object->getUserPointer());
      if (std::binary_search(atStart.begin(), atStart.end(), obj.id)) continue;
      Hit h{obj.id, 0, FromBt(hit.m_hitPointLocal), FromBt(hit.m_hitNormalLocal.normalized()),
            static_cast<float>(hit.m_hitFraction) * length};
      auto same = std::find_if(out.begin() + first, out.end(), [&](const Hit& x) { return x.collider == h.collider; });
      if (same == out.end()) out.push_back(h);
      else if (h.distance < same->distance) *same = h;
    }
  }

  void Overlap(const WorldShape& query, std::uint32_t mask, std::vector<ColliderId>& out) const override {
    QueryObject q(query);
    ContactCollector cb;
    cb.query = &q.object;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    world_.contactTest(&q.object, cb);
    std::size_t first = out.size();
    for (const btCollisionObject* o : cb.found) out.push_back(static_cast<const Object*>(o->getUserPointer())->id);
    // One pair may yield several contact points.
    std::sort(out.begin() + first, out.end());
    out.erase(std::unique(out.begin() + first, out.end()), out.end());
  }

  // Bullet's contact test is exact already: its candidates all overlap.
  void OverlapCandidates(const WorldShape& query, std::uint32_t mask, const GroupFilter& /*skip*/,
                         std::vector<ColliderId>& out) const override {
    Overlap(query, mask, out);
  }
  bool Confirms(ColliderId, const WorldShape&) const override { return true; }

 private:
  struct Object {
    btCollisionObject object;
    std::unique_ptr<btConvexInternalShape> shape;
    ColliderId id = kNoCollider;
    ShapeKind kind = ShapeKind::Box;
  };

  static bool SameSize(const Object& obj, const WorldShape& s) {
    if (obj.kind != s.kind) return false;
    if (s.kind == ShapeKind::Sphere) return static_cast<const btSphereShape&>(*obj.shape).getRadius() == s.radius;
    return static_cast<const btBoxShape&>(*obj.shape).getHalfExtentsWithMargin() == ToBt(s.halfExtents);
  }

  static bool StartsInside(const Object& obj, const btVector3& p) {
    btVector3 local = obj.object.getWorldTransform().invXform(p);
    if (obj.kind == ShapeKind::Sphere) {
      btScalar r = static_cast<const btSphereShape&>(*obj.shape).getRadius();
      return local.length2() <= r * r;
    }
    return static_cast<const btBoxShape&>(*obj.shape).isInside(local, 0);
  }

  // Bullet needs an end point: an unlimited cast ends where it has surely
  // left every collider's bounds.
  float ReachableLength(const Vector3& o, float maxDistance, float radius) const {
    if (world_.getNumCollisionObjects() == 0) return 0;
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    btVector3 c = (lo + hi) * 0.5f;
    float reach = (ToBt(o) - c).length() + (hi - lo).length() * 0.5f + radius + 1.0f;
    return std::min(maxDistance, reach);
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  // Some of Bullet's queries are not const, though they change nothing we see.
  mutable btDbvtBroadphase broadphase_;
  // Before the world: it still reads its objects while shutting down.
  std::vector<std::unique_ptr<Object>> objects_;
  mutable btCollisionWorld world_;
};

}  // namespace

std::unique_ptr<CollisionBackend> MakeBulletBackend() { return std::make_unique<BulletBackend>(); }

}  // namespace sl::physics
