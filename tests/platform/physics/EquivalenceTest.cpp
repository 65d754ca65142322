// The grid backend against Bullet's on random scenes: same colliders found,
// same distances. Where they differ, the query must sit on a boundary: the
// answer flips, or the distance moves by as much, when the collider is grown
// or shrunk by a hair. Anything else is a real disagreement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

#include "platform/physics/detail/CollisionBackend.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/WorldShape.h"

namespace sl::physics {
namespace {

constexpr float kHair = 2e-3f;      // shape perturbation that decides a boundary case
constexpr float kDistanceTol = 2e-3f;
constexpr int kScenes = 25;
constexpr int kQueriesPerKind = 10000;

enum class Kind { RayClosest, RayAll, Line, SphereCast, OverlapSphere, OverlapBox };
const char* Name(Kind k) {
  const char* names[] = {"RayClosest", "RayAll", "Line", "SphereCast", "OverlapSphere", "OverlapBox"};
  return names[static_cast<int>(k)];
}

struct Query {
  Kind kind;
  Vector3 origin, direction, halfExtents;
  Quaternion rotation;
  float radius = 0, distance = 0;
  int mask = -1;
  bool startOverlaps = true;  // sphere casts: report the colliders touched at the start
};

// What one query found of one collider.
struct Found {
  ColliderId id;
  float distance;
  Vector3 point, normal;
};

std::vector<Found> RunQuery(const CollisionWorld& w, const Query& q) {
  std::vector<Found> found;
  std::vector<Hit> hits;
  std::vector<ColliderRef> refs;
  auto addHit = [&](const Hit& h) { found.push_back({h.collider, h.distance, h.point, h.normal}); };
  switch (q.kind) {
    case Kind::RayClosest:
      if (auto h = w.RayCast(q.origin, q.direction, q.distance, q.mask)) addHit(*h);
      break;
    case Kind::Line:
      if (auto h = w.LineCast(q.origin, q.origin + q.direction.Normalized() * q.distance, q.mask)) addHit(*h);
      break;
    case Kind::RayAll:
      w.RayCastAll(q.origin, q.direction, q.distance, q.mask, hits);
      for (const Hit& h : hits) addHit(h);
      break;
    case Kind::SphereCast:
      w.SphereCastAll(q.origin, q.radius, q.direction, q.distance, q.mask, hits, q.startOverlaps);
      for (const Hit& h : hits) addHit(h);
      break;
    case Kind::OverlapSphere:
      w.OverlapSphere(q.origin, q.radius, q.mask, refs);
      for (const ColliderRef& r : refs) found.push_back({r.collider, 0, {}, {}});
      break;
    case Kind::OverlapBox:
      w.OverlapBox(q.origin, q.halfExtents, q.rotation, q.mask, refs);
      for (const ColliderRef& r : refs) found.push_back({r.collider, 0, {}, {}});
      break;
  }
  return found;
}

const Found* FindId(const std::vector<Found>& v, ColliderId id) {
  for (const Found& f : v) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

// The collider grown (sign +1) or shrunk (-1) by kHair in world units.
ColliderDesc Perturbed(ColliderDesc d, float sign) {
  Vector3 s{std::fabs(d.pose.scale.x), std::fabs(d.pose.scale.y), std::fabs(d.pose.scale.z)};
  if (d.shape.kind == ShapeKind::Sphere) {
    d.shape.radius = std::max(0.0f, d.shape.radius + sign * kHair / std::max({s.x, s.y, s.z}));
  } else {
    for (int i = 0; i < 3; ++i) d.shape.size[i] = std::max(0.0f, d.shape.size[i] + sign * 2 * kHair / s[i]);
  }
  return d;
}

// Whether a disagreement about one collider is only a boundary case.
bool OnBoundary(const ColliderDesc& desc, const Query& q, const Found* a, const Found* b) {
  std::optional<float> perturbed[2];
  for (int i = 0; i < 2; ++i) {
    CollisionWorld single(BackendKind::Grid);
    ColliderDesc d = Perturbed(desc, i == 0 ? 1.0f : -1.0f);
    ColliderId id = single.Add(d);
    // Closest-hit queries only ever show one collider; as a single-collider
    // world the perturbed shape answers for it alone.
    std::vector<Found> found = RunQuery(single, q);
    if (const Found* f = FindId(found, id)) perturbed[i] = f->distance;
  }
  if (perturbed[0].has_value() != perturbed[1].has_value()) return true;  // the answer flips
  if (!perturbed[0]) return false;  // both perturbations miss: then neither backend may hit
  if (!a || !b) return false;       // both perturbations hit: so must both backends
  float lo = std::min(*perturbed[0], *perturbed[1]) - kDistanceTol;
  float hi = std::max(*perturbed[0], *perturbed[1]) + kDistanceTol;
  return a->distance >= lo && a->distance <= hi && b->distance >= lo && b->distance <= hi;
}

// Two views of a closest-hit query differ only in which collider is first;
// fold them into the per-collider comparison by querying all hits.
Query AsAllHits(Query q) {
  if (q.kind == Kind::RayClosest || q.kind == Kind::Line) q.kind = Kind::RayAll;
  return q;
}

class RandomScene {
 public:
  explicit RandomScene(std::uint32_t seed) : rng_(seed) {}

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  Vector3 Point(float extent) { return {Uniform(-extent, extent), Uniform(-3, 3), Uniform(-extent, extent)}; }
  Vector3 Direction() {
    for (;;) {
      Vector3 v{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
      if (Chance(0.4f)) v.y = 0;  // the game casts mostly level
      if (v.SqrLength() > 0.01f && v.SqrLength() <= 1) return v * Uniform(0.5f, 3.0f);  // not normalised
    }
  }
  Quaternion Rotation() {
    if (Chance(0.3f)) return Quaternion::Identity();
    if (Chance(0.4f)) return Quaternion::Euler(0, Uniform(0, 360), 0);
    return Quaternion::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360));
  }

  ColliderDesc Collider() {
    ColliderDesc d;
    d.layer = Int(0, 11);
    d.userValue = rng_();
    Vector3 offset = Chance(0.5f) ? Vector3{} : Vector3{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    if (Chance(0.5f)) {
      d.shape = ColliderShape::Sphere(offset, Uniform(0.2f, 2.0f));
    } else {
      d.shape = ColliderShape::Box(offset, {Uniform(0.2f, 4.0f), Uniform(0.2f, 4.0f), Uniform(0.2f, 4.0f)});
    }
    d.pose.position = Point(14);
    d.pose.rotation = Rotation();
    if (Chance(0.4f)) {
      d.pose.scale = {Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f)};
      if (Chance(0.2f)) d.pose.scale.x = -d.pose.scale.x;
    }
    if (Chance(0.03f)) d.pose.position = {Uniform(80, 120), 0, Uniform(-20, 20)};  // beyond the grid's area
    if (Chance(0.03f)) d.pose.scale = {20, 1, 20};                                   // larger than its cells allow
    if (Chance(0.08f)) {
      // A road: a long thin box lying across many cells at any heading.
      d.shape = ColliderShape::Box({0, 0, Uniform(0, 10)}, {Uniform(0.3f, 1.0f), 0.1f, Uniform(5, 30)});
      d.pose.rotation = Quaternion::Euler(0, Uniform(0, 360), 0);
      d.pose.scale = {1, 1, 1};
    }
    d.enabled = !Chance(0.1f);
    return d;
  }

  int Mask() {
    switch (Int(0, 4)) {
      case 0: return -1;
      case 1: return -65;
      case 2: return 1152;
      default: return static_cast<int>(rng_());
    }
  }

  Query MakeQuery(Kind kind) {
    Query q;
    q.kind = kind;
    q.origin = Point(18);
    q.direction = Direction();
    q.mask = Mask();
    q.distance = Chance(0.1f) ? std::numeric_limits<float>::infinity() : Uniform(0.0f, 25.0f);
    q.radius = Uniform(0.1f, 2.0f);
    q.halfExtents = {Uniform(0.1f, 2.5f), Uniform(0.1f, 2.5f), Uniform(0.1f, 2.5f)};
    q.rotation = Rotation();
    if (kind == Kind::Line) q.distance = Uniform(0.0f, 25.0f);
    if (kind == Kind::SphereCast && q.distance > 25) q.distance = 25;  // unlimited sweeps are not a use
    if (kind == Kind::SphereCast) q.startOverlaps = !Chance(0.3f);
    return q;
  }

 private:
  std::mt19937 rng_;
};

std::string Describe(const Query& q) {
  std::ostringstream s;
  s << Name(q.kind) << " origin (" << q.origin.x << ", " << q.origin.y << ", " << q.origin.z << ") dir ("
    << q.direction.x << ", " << q.direction.y << ", " << q.direction.z << ") dist " << q.distance << " r "
    << q.radius << " mask " << q.mask << (q.startOverlaps ? "" : " omitting start overlaps");
  return s.str();
}

struct Tally {
  int queries = 0, nonEmpty = 0, boundaryCases = 0, pointChecks = 0, failures = 0;
};

// Builds the same random scene in both worlds, then churns it (moves, shape
// changes, removals, re-adds) so both run their update paths.
void BuildScene(RandomScene& rnd, CollisionWorld& grid, CollisionWorld& bullet) {
  std::vector<ColliderId> ids;
  auto add = [&] {
    ColliderDesc d = rnd.Collider();
    ColliderId a = grid.Add(d), b = bullet.Add(d);
    ASSERT_EQ(a, b);
    ids.push_back(a);
  };
  for (int i = 0; i < 60; ++i) add();
  for (int i = 0; i < 40; ++i) {
    ColliderId id = ids[rnd.Int(0, static_cast<int>(ids.size()) - 1)];
    if (!grid.Find(id)) continue;
    if (rnd.Chance(0.2f)) {
      grid.Remove(id);
      bullet.Remove(id);
      add();
      continue;
    }
    ColliderDesc d = rnd.Collider();
    grid.SetPose(id, d.pose);
    bullet.SetPose(id, d.pose);
    if (rnd.Chance(0.3f)) {
      grid.SetShape(id, d.shape);
      bullet.SetShape(id, d.shape);
    }
  }
}

void CompareOne(const CollisionWorld& grid, const Query& all, ColliderId id, const Found* fg, const Found* fb,
                Tally& tally) {
  const ColliderDesc& desc = *grid.Find(id);
  WorldShape ws = MakeWorldShape(desc.shape, desc.pose);
  const Vector3& h = ws.halfExtents;
  const float longest = ws.kind == ShapeKind::Box ? std::max({h.x, h.y, h.z}) : 0.0f;
  const bool large = longest > 10;
  // Bullet's sweeps stop within a tolerance that grows with a box's size.
  const float tolerance = large ? std::max(kDistanceTol, 1e-3f * longest) : kDistanceTol;
  if (fg && fb && std::fabs(fg->distance - fb->distance) <= tolerance) {
    if (all.kind != Kind::RayAll && all.kind != Kind::SphereCast) return;
    if (fg->distance <= kDistanceTol) return;  // start overlaps carry the cast's own origin
    // Its witness points drift on large boxes too.
    if (!large) {
      EXPECT_LT((fg->point - fb->point).Length(), 0.02f) << Describe(all);
    }
    EXPECT_GT(Vector3::Dot(fg->normal, fb->normal), 0.98f) << Describe(all);
    ++tally.pointChecks;
    return;
  }
  if (OnBoundary(desc, all, fg, fb)) {
    ++tally.boundaryCases;
    return;
  }
  ++tally.failures;
  ADD_FAILURE() << "collider " << id << ": grid " << (fg ? std::to_string(fg->distance) : "miss") << ", bullet "
                << (fb ? std::to_string(fb->distance) : "miss") << " for " << Describe(all);
}

void CompareQuery(const CollisionWorld& grid, const CollisionWorld& bullet, const Query& q, Tally& tally) {
  const Query all = AsAllHits(q);
  const std::vector<Found> g = RunQuery(grid, all), b = RunQuery(bullet, all);
  ++tally.queries;
  tally.nonEmpty += !g.empty();
  for (const auto* list : {&g, &b}) {
    for (std::size_t i = 1; i < list->size(); ++i) {
      const Found &x = (*list)[i - 1], &y = (*list)[i];
      ASSERT_TRUE(x.distance < y.distance || (x.distance == y.distance && SlotOf(x.id) < SlotOf(y.id))) << Describe(all);
    }
  }
  std::vector<ColliderId> seen;
  for (const auto* list : {&g, &b}) {
    for (const Found& f : *list) seen.push_back(f.id);
  }
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  for (ColliderId id : seen) CompareOne(grid, all, id, FindId(g, id), FindId(b, id), tally);

  // The closest-hit forms must name the first of each backend's own list.
  if (q.kind == all.kind) return;
  for (const auto& [world, list] : {std::pair{&grid, &g}, std::pair{&bullet, &b}}) {
    std::vector<Found> closest = RunQuery(*world, q);
    ASSERT_EQ(closest.empty(), list->empty()) << Describe(q);
    if (!closest.empty()) {
      EXPECT_EQ(closest[0].id, (*list)[0].id) << Describe(q);
    }
  }
}

TEST(BackendEquivalence, GridAgreesWithBulletOnRandomScenes) {
  const Kind kinds[] = {Kind::RayClosest, Kind::RayAll, Kind::Line, Kind::SphereCast, Kind::OverlapSphere,
                        Kind::OverlapBox};
  Tally tally;
  for (int scene = 0; scene < kScenes && tally.failures < 20; ++scene) {
    RandomScene rnd(1000 + scene);
    CollisionWorld grid(BackendKind::Grid), bullet(BackendKind::Bullet);
    BuildScene(rnd, grid, bullet);
    for (Kind kind : kinds) {
      for (int n = 0; n < kQueriesPerKind / kScenes; ++n) CompareQuery(grid, bullet, rnd.MakeQuery(kind), tally);
    }
  }
  EXPECT_EQ(tally.queries, kQueriesPerKind * 6);
  // Enough queries must find something, or the comparison says little.
  EXPECT_GT(tally.nonEmpty, tally.queries / 4);
  // Boundary cases are rare; a flood of them would hide a real fault.
  EXPECT_LT(tally.boundaryCases, tally.queries / 100);
  std::printf("%d queries (%d found something), %d boundary cases, %d point/normal checks\n", tally.queries,
              tally.nonEmpty, tally.boundaryCases, tally.pointChecks);
}

}  // namespace
}  // namespace sl::physics
