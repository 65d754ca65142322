// The collision world's rules, run against both backends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/CollisionWorld.h"

namespace sl::physics {
namespace {

// A mask holds one bit per layer: 128 (bit 7) plus 1024 (bit 10) gives 1152.
constexpr int kLineOfSightMask = 1152;  // towers (7) and obstacles (10)
// Clearing bit 6 (64) from the all-ones value -1 leaves -65, so negative masks read as "everything
// except".
constexpr int kAllButScene = -65;       // every layer but 6
constexpr float kInf = std::numeric_limits<float>::infinity();

// The size is the full edge length, not the half extent: a depth of 0.6 at z = -6 puts the near
// face at -6.3. The shape's own centre stays at zero, so the box sits centred on its pose.
ColliderDesc Box(Vector3 pos, Vector3 size, int layer = 0, Quaternion rot = {}) {
  ColliderDesc d;
  d.shape = ColliderShape::Box({}, size);
  d.pose.position = pos;
  d.pose.rotation = rot;
  d.layer = layer;
  return d;
}

ColliderDesc Ball(Vector3 pos, float radius, int layer = 0) {
  ColliderDesc d;
  d.shape = ColliderShape::Sphere({}, radius);
  d.pose.position = pos;
  d.layer = layer;
  return d;
}

// Query order is kept and nothing is sorted, so comparing the result with a list checks the order
// of the hits as well as which colliders were found.
std::vector<ColliderId> Ids(const std::vector<Hit>& hits) {
  std::vector<ColliderId> ids;
  for (const Hit& h : hits) ids.push_back(h.collider);
  return ids;
}

std::vector<ColliderId> Ids(const std::vector<ColliderRef>& refs) {
  std::vector<ColliderId> ids;
  for (const ColliderRef& r : refs) ids.push_back(r.collider);
  return ids;
}

void ExpectNear(Vector3 a, Vector3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// GoogleTest builds a new fixture for each test and each backend, so every test starts with an
// empty world and ids from one test mean nothing in another.
class CollisionWorldTest : public ::testing::TestWithParam<BackendKind> {
 protected:
  CollisionWorld world{GetParam()};
  // Bullet's GJK stops within 1e-3 of a curved surface; ours is exact.
  float Tolerance() const { return GetParam() == BackendKind::Grid ? 1e-4f : 3e-3f; }
};

INSTANTIATE_TEST_SUITE_P(Backends, CollisionWorldTest, ::testing::Values(BackendKind::Grid, BackendKind::Bullet),
                         [](const auto& row) { return row.param == BackendKind::Grid ? "Grid" : "Bullet"; });

// The last three fields are read only when hits is true; rows that expect a miss leave them zero.
struct CastCase {
  const char* name;
  ColliderDesc collider;
  Vector3 origin, direction;
  float radius;  // < 0: a ray
  float reach;
  bool hits;
  float distance;
  Vector3 point, normal;
};

TEST_P(CollisionWorldTest, CastsMeetShapesWhereGeometrySaysTheyDo) {
  // In the corner row the sphere's centre runs 0.3 above and 0.3 beside the corner, so at contact
  // it is still sqrt(0.25 - 0.09 - 0.09) = sqrt(0.07) short of it along x. It has then moved 2 -
  // s07 from x = -3. r2 is how far the vertical edge of a 2-unit box reaches along x once turned
  // by 45 degrees.
  const float s07 = std::sqrt(0.07f), r2 = std::sqrt(2.0f);
  ColliderDesc offsetScaledTurned = Box({}, {1, 1, 1}, 0, Quaternion::Euler(0, 90, 0));
  // The offset is scaled first and then turned: z is scaled by 1, and the 90 degree yaw carries
  // (0, 0, 1) to (1, 0, 0). The doubled x axis ends up along world z. Scaling after the turn would
  // put the centre at x = 2 and fail both rows that use this box.
  offsetScaledTurned.shape.center = {0, 0, 1};
  offsetScaledTurned.pose.scale = {2, 1, 1};  // world centre (1, 0, 0), half extents x 0.5, z 1
  ColliderDesc mirroredBall = Ball({}, 0.5f);
  mirroredBall.shape.center = {1, 0, 0};
  // The negative scale moves the centre to the other side but must not give a negative radius: the
  // largest absolute scale, 3, times 0.5 gives 1.5.
  mirroredBall.pose.scale = {-3, 1, 2};  // centre (-3, 0, 0), radius 1.5
  // Distances are world units whatever the length of the direction: the turned box row passes (2,
  // 0, 0) and still expects 9.5, the near face of a box 1 unit thick at x = 10. In the edge row
  // the centre runs 0.3 above the edge, so contact comes sqrt(0.25 - 0.09) = 0.4 before it, after
  // 1.6 units, with the normal (-0.4, 0.3) / 0.5. The near misses are close on purpose: 0.51 above
  // an edge for a radius of 0.5, and a reach of 3.4 where contact needs 3.5.
  const CastCase cases[] = {
      {"ray/sphere", Ball({}, 1), {-5, 0, 0}, {1, 0, 0}, -1, 20, true, 4, {-1, 0, 0}, {-1, 0, 0}},
      {"ray/turned box", Box({10, 0, 0}, {4, 2, 1}, 0, Quaternion::Euler(0, 90, 0)), {0, 0, 0}, {2, 0, 0}, -1, 20,
       true, 9.5f, {9.5f, 0, 0}, {-1, 0, 0}},
      {"ray/offset box along x", offsetScaledTurned, {-5, 0, 0}, {1, 0, 0}, -1, 20, true, 5.5f, {0.5f, 0, 0}, {-1, 0, 0}},
      {"ray/offset box along z", offsetScaledTurned, {1, 0, -5}, {0, 0, 1}, -1, 20, true, 4, {1, 0, -1}, {0, 0, -1}},
      {"ray/mirrored sphere", mirroredBall, {-3, 0, -10}, {0, 0, 1}, -1, 20, true, 8.5f, {-3, 0, -1.5f}, {0, 0, -1}},
      {"ray/passes beside", Ball({}, 1), {-5, 1.01f, 0}, {1, 0, 0}, -1, 20, false, 0, {}, {}},
      {"sweep/face", Box({}, {2, 2, 2}), {-3, 0.5f, 0}, {1, 0, 0}, 0.5f, 20, true, 1.5f, {-1, 0.5f, 0}, {-1, 0, 0}},
      {"sweep/edge", Box({}, {2, 2, 2}), {-3, 1.3f, 0}, {1, 0, 0}, 0.5f, 20, true, 1.6f, {-1, 1, 0}, {-0.8f, 0.6f, 0}},
      {"sweep/corner", Box({}, {2, 2, 2}), {-3, 1.3f, 1.3f}, {1, 0, 0}, 0.5f, 20, true, 2 - s07, {-1, 1, 1},
       Vector3{-s07, 0.3f, 0.3f} / 0.5f},
      {"sweep/clears the edge", Box({}, {2, 2, 2}), {-3, 1.51f, 0}, {1, 0, 0}, 0.5f, 20, false, 0, {}, {}},
      {"sweep/turned box edge", Box({}, {2, 2, 2}, 0, Quaternion::Euler(0, 45, 0)), {-5, 0, 0}, {1, 0, 0}, 0.5f, 20,
       true, 4.5f - r2, {-r2, 0, 0}, {-1, 0, 0}},
      {"sweep/sphere", Ball({}, 1), {-5, 0, 0}, {1, 0, 0}, 0.5f, 20, true, 3.5f, {-1, 0, 0}, {-1, 0, 0}},
      {"sweep/too short", Ball({}, 1), {-5, 0, 0}, {1, 0, 0}, 0.5f, 3.4f, false, 0, {}, {}},
  };
  for (const CastCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own world, so a collider from an earlier row cannot be hit by a later one.
    CollisionWorld w(GetParam());
    ColliderId id = w.Add(c.collider);
    std::vector<Hit> hits = c.radius < 0 ? w.RayCastAll(c.origin, c.direction, c.reach, -1)
                                         : w.SphereCastAll(c.origin, c.radius, c.direction, c.reach, -1);
    // A wrong count ends the test here, which keeps the reads of hits[0] below from running on an
    // empty list.
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
    if (!c.hits) continue;
    EXPECT_EQ(hits[0].collider, id);
    EXPECT_NEAR(hits[0].distance, c.distance, Tolerance());
    // Points and normals get five times the slack of distances: 5e-4 for the grid and 1.5e-2 for
    // Bullet.
    ExpectNear(hits[0].point, c.point, 5 * Tolerance());
    ExpectNear(hits[0].normal, c.normal, 5 * Tolerance());
  }
}

// Two towers with a wall between them, as the road drag's line of sight sees them.
struct Battlefield {
  // Along z, tower A covers -21.5 to -18.5, the unit -5.3 to -4.7, the wall -1 to 1 and tower B
  // 8.5 to 11.5. The distances expected in the tests follow from these faces.
  ColliderId towerA, towerB, wall, unit;
  explicit Battlefield(CollisionWorld& w) {
    // The order of these calls fixes the id order, which tests comparing whole overlap lists rely
    // on.
    towerA = w.Add(Box({0, 0, -20}, {3, 3, 3}, 7));
    towerB = w.Add(Ball({0, 0, 10}, 1.5f, 7));
    wall = w.Add(Box({0, 0, 0}, {10, 3, 2}, 10));
    unit = w.Add(Box({0, 0, -5}, {0.6f, 1, 0.6f}, 8));
  }
};

TEST_P(CollisionWorldTest, LinesFromInsideATowerSkipThatTower) {
  Battlefield f(world);
  const Vector3 a{0, 0, -20}, b{0, 0, 10};
  std::optional<Hit> hit = world.LineCast(a, b, kLineOfSightMask);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, f.wall);  // the unit on layer 8 is not in the mask
  // The line starts at z = -20 and meets the wall's near face at z = -1. Tower A is in the mask
  // too, but the line starts inside it.
  EXPECT_NEAR(hit->distance, 19, Tolerance());

  world.SetEnabled(f.wall, false);
  hit = world.LineCast(a, b, kLineOfSightMask);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, f.towerB);
  // The centres are 30 apart and the ball's radius is 1.5.
  EXPECT_NEAR(hit->distance, 28.5f, Tolerance());
  // The line back from B's centre starts inside B and only meets A.
  hit = world.LineCast(b, a, kLineOfSightMask);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, f.towerA);
  // Mask -1 lets the unit in, and hits come nearest first: the unit at 14.7, then tower B at 28.5.
  // The wall is still disabled here.
  EXPECT_EQ(Ids(world.RayCastAll(a, {0, 0, 1}, 100, -1)), (std::vector<ColliderId>{f.unit, f.towerB}));
  // A ray from inside the sphere leaving it finds nothing at all.
  EXPECT_FALSE(world.RayCast(b, {1, 0, 0}, 100, -1));
}

TEST_P(CollisionWorldTest, SphereCastReportsStartOverlapsFirstAtDistanceZero) {
  // A unit's step test: sphere of radius 1 at position + up + forward, cast 1 forward.
  ColliderId ownTower = world.Add(Box({0, 0, 0}, {3, 3, 3}, 7));
  // Its nearest face is at x = 0.9, inside the sphere's radius of 1, so it overlaps at the start.
  ColliderId touching = world.Add(Box({1.2f, 1, 1}, {0.6f, 1, 0.6f}, 8));
  // The near face is at z = 2.7 and the sphere's front starts at z = 2, so contact comes after 0.7
  // of the 1 unit reach.
  ColliderId ahead = world.Add(Box({0, 1, 3}, {0.6f, 1, 0.6f}, 8));
  world.Add(Box({0, 1, -2}, {0.6f, 1, 0.6f}, 8));  // behind: never met
  world.Add(Box({0, -1, 1.5f}, {40, 0.2f, 70}, 6));  // the ground, masked out
  const Vector3 origin{0, 1, 1}, forward{0, 0, 1};

  std::vector<Hit> hits = world.SphereCastAll(origin, 1, forward, 1, kAllButScene);
  // Both start overlaps share distance zero and so come in id order, ahead of anything the sweep
  // meets later.
  ASSERT_EQ(Ids(hits), (std::vector<ColliderId>{ownTower, touching, ahead}));
  for (int i = 0; i < 2; ++i) {
    // A start overlap has no contact to measure, so fixed values stand in: the sphere's starting
    // centre as the point and the reversed direction as the normal. They are compared exactly,
    // without tolerance.
    EXPECT_EQ(hits[i].distance, 0);
    EXPECT_EQ(hits[i].point, origin);
    EXPECT_EQ(hits[i].normal, -forward);
  }
  EXPECT_NEAR(hits[2].distance, 0.7f, Tolerance());
  ExpectNear(hits[2].normal, {0, 0, -1}, 5 * Tolerance());
  // Asked to leave the start overlaps out: only what the sweep meets.
  std::vector<Hit> swept;
  world.SphereCastAll(origin, 1, forward, 1, kAllButScene, swept, false);
  ASSERT_EQ(Ids(swept), (std::vector<ColliderId>{ahead}));
  // Exact equality: leaving the start overlaps out must not change how the sweep itself is
  // computed.
  EXPECT_EQ(swept[0].distance, hits[2].distance);

  // Standing still: only what the sphere already touches, with no normal.
  hits = world.SphereCastAll(origin, 1, {}, 1, kAllButScene);
  ASSERT_EQ(Ids(hits), (std::vector<ColliderId>{ownTower, touching}));
  EXPECT_EQ(hits[0].normal, Vector3{});
  // A negative reach acts like no movement and gives the same start overlaps as a zero direction.
  EXPECT_EQ(Ids(world.SphereCastAll(origin, 1, forward, -3, kAllButScene)), Ids(hits));
}

TEST_P(CollisionWorldTest, DisabledAndRemovedCollidersAreNotFound) {
  Battlefield f(world);
  world.SetUserValue(f.unit, 77);
  auto everything = [&] { return Ids(world.OverlapBox({0, 0, 0}, {50, 50, 50}, {}, -1)); };
  // Adds up a sphere cast, a ray and an overlap that can each meet only the unit: the swept
  // sphere's front stops at z = -2.5, short of the wall. So 3 means every kind of query found it
  // once, and 0 that none did.
  auto unitHits = [&] {
    return world.SphereCastAll({0, 0, -8}, 0.5f, {0, 0, 1}, 5, -1).size() +
           world.RayCastAll({0, 0, -8}, {0, 0, 1}, 5, -1).size() + world.OverlapSphere({0, 0, -5}, 0.5f, -1).size();
  };
  EXPECT_EQ(unitHits(), 3u);
  EXPECT_EQ(world.OverlapSphere({0, 0, -5}, 0.5f, -1)[0].userValue, 77u);

  world.SetEnabled(f.unit, false);
  EXPECT_EQ(unitHits(), 0u);
  // A pose set while disabled has to be in force on enabling. The near face is then at z = -6.3,
  // which is 1.7 from the ray's start; the old pose would give 2.7.
  world.SetPose(f.unit, {{0, 0, -6}, {}, {1, 1, 1}});  // moved while disabled
  world.SetEnabled(f.unit, true);
  EXPECT_NEAR(world.RayCast({0, 0, -8}, {0, 0, 1}, 5, -1)->distance, 1.7f, Tolerance());

  ASSERT_TRUE(world.Remove(f.unit));
  EXPECT_EQ(unitHits(), 0u);
  EXPECT_FALSE(world.Remove(f.unit));
  EXPECT_EQ(world.Find(f.unit), nullptr);
  // The freed slot comes back under a new id; the old one stays dead.
  ColliderId again = world.Add(Box({0, 0, -5}, {0.6f, 1, 0.6f}, 8));
  EXPECT_NE(again, f.unit);
  // Using the dead id must not disable the collider that now holds its slot; the next check would
  // lose "again" if it did.
  world.SetEnabled(f.unit, false);
  EXPECT_EQ(everything(), (std::vector<ColliderId>{f.towerA, f.towerB, f.wall, again}));
  EXPECT_EQ(world.Count(), 4u);
}

TEST_P(CollisionWorldTest, LayerMasksSelectLayers) {
  const int layers[] = {0, 6, 7, 8, 10, 31};
  std::vector<ColliderId> ids;
  // The balls stand at x = 0, 3, up to 15, in id order. Overlaps come by id and casts by distance,
  // so here all three queries must give the same list.
  for (int i = 0; i < 6; ++i) ids.push_back(world.Add(Ball({static_cast<float>(i) * 3, 0, 0}, 1, layers[i])));
  struct MaskCase {
    int mask;
    std::vector<int> expected;  // indices into layers
  };
  // -577 is -1 without bits 6 (64) and 9 (512).
  const MaskCase cases[] = {
      {-1, {0, 1, 2, 3, 4, 5}},
      {kAllButScene, {0, 2, 3, 4, 5}},
      {-577, {0, 2, 3, 4, 5}},  // arrows: all but 6 and 9
      {kLineOfSightMask, {2, 4}},
      {1 << 8, {3}},
      {std::numeric_limits<int>::min(), {5}},  // layer 31 is the sign bit
      {0, {}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.mask);
    std::vector<ColliderId> expected;
    for (int i : c.expected) expected.push_back(ids[i]);
    EXPECT_EQ(Ids(world.OverlapSphere({7.5f, 0, 0}, 10, c.mask)), expected);
    EXPECT_EQ(Ids(world.RayCastAll({-5, 0, 0}, {1, 0, 0}, 30, c.mask)), expected);
    EXPECT_EQ(Ids(world.SphereCastAll({-5, 0, 0}, 0.5f, {1, 0, 0}, 30, c.mask)), expected);
  }

  world.SetLayer(ids[0], 9);
  // The ball has moved to layer 9, which this mask leaves out, and the next ball begins at x = 2,
  // beyond the probe.
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1, -577).empty());
  LogCapture log;
  // Layers run from 0 to 31, one per mask bit. A layer outside that range is logged as an error
  // and the collider keeps the one it had.
  world.SetLayer(ids[0], 32);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "layer 32"));
  EXPECT_EQ(world.Find(ids[0])->layer, 9);
}

// A unit's probe leaves out its own side's units, and only on the units'
// layer: a tower of its own colour still stops it.
TEST_P(CollisionWorldTest, SphereCastsSkipOneGroupOnTheLayersNamed) {
  auto ball = [&](float x, int layer, int group) {
    ColliderDesc d = Ball({x, 0, 0}, 1, layer);
    d.group = group;
    return world.Add(d);
  };
  // All four stand in the path of the cast in id order, so each expected list below is in order of
  // distance.
  const ColliderId ownUnit = ball(3, 8, 2), enemyUnit = ball(6, 8, 1), ownTower = ball(9, 7, 2);
  const ColliderId movingOwn = ball(12, 8, 2);
  // The first value is a mask of the layers the filter acts on, the second the group to skip. A
  // collider is left out only if both match: ownTower is in group 2 but on layer 7, so it is still
  // found.
  const GroupFilter skipOwnUnits{1u << 8, 2};
  std::vector<Hit> hits;
  auto cast = [&] {
    world.SphereCastAll({-5, 0, 0}, 0.5f, {1, 0, 0}, 30, (1 << 7) | (1 << 8), hits, true, skipOwnUnits);
    return Ids(hits);
  };
  EXPECT_EQ(cast(), (std::vector<ColliderId>{enemyUnit, ownTower}));
  // No filter: everything, as before.
  world.SphereCastAll({-5, 0, 0}, 0.5f, {1, 0, 0}, 30, (1 << 7) | (1 << 8), hits);
  EXPECT_EQ(Ids(hits), (std::vector<ColliderId>{ownUnit, enemyUnit, ownTower, movingOwn}));
  // Colliders added after the first skipping query are left out the same way.
  const ColliderId lateOwn = ball(15, 8, 2), lateEnemy = ball(18, 8, 1);
  // Both late units are within the mask and reach; lateOwn is missing because of the filter alone.
  EXPECT_EQ(cast(), (std::vector<ColliderId>{enemyUnit, ownTower, lateEnemy}));
  world.SphereCastAll({-5, 0, 0}, 0.5f, {1, 0, 0}, 30, (1 << 7) | (1 << 8), hits);
  EXPECT_EQ(Ids(hits), (std::vector<ColliderId>{ownUnit, enemyUnit, ownTower, movingOwn, lateOwn, lateEnemy}));
  world.Remove(lateOwn);
  world.Remove(lateEnemy);

  // A skipped collider stays skipped wherever it moves; one that changes
  // side is found at once.
  world.SetPose(movingOwn, {{4.5f, 0, 0}});
  // Group 3 no longer matches the filter, so ownUnit at x = 3 is now the first hit, while
  // movingOwn, now at 4.5 between the two units, stays out.
  world.SetGroup(ownUnit, 3);
  EXPECT_EQ(cast(), (std::vector<ColliderId>{ownUnit, enemyUnit, ownTower}));

  LogCapture log;
  // Valid groups end below kGroupCount, which is 8 as the message shows. The call is logged and
  // refused, so the unit keeps group 1.
  world.SetGroup(enemyUnit, kGroupCount);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "group 8"));
  EXPECT_EQ(world.Find(enemyUnit)->group, 1);
}

// A tower's choice of target: the colliders in range offered in
// OverlapSphere's order until one is taken; none out of range is offered.
TEST_P(CollisionWorldTest, FirstOverlapOffersTheOverlapsInOrderUntilOneIsTaken) {
  const ColliderId a = world.Add(Ball({1, 0, 0}, 0.5f, 8));
  world.Add(Ball({0, 12, 0}, 0.5f, 8));  // above the range: its ground-plane bounds meet it, it does not
  // On layer 7, so that the second search below, limited to layer 8, passes over it.
  const ColliderId b = world.Add(Box({0, 0, 2}, {1, 1, 1}, 7));
  const ColliderId c = world.Add(Ball({-2, 0, 0}, 0.5f, 8));
  world.Add(Ball({20, 0, 0}, 0.5f, 8));
  const std::vector<ColliderId> inRange = Ids(world.OverlapSphere({0, 0, 0}, 4, -1));
  ASSERT_EQ(inRange, (std::vector<ColliderId>{a, b, c}));

  std::vector<ColliderId> offered;
  // The callback's answer steers the search: true takes the collider and ends it. c is in range
  // but comes after b, so it must not be offered.
  auto first = world.FirstOverlapSphere({0, 0, 0}, 4, -1, [&](const ColliderRef& r) {
    offered.push_back(r.collider);
    return r.collider == b;
  });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider, b);
  EXPECT_EQ(offered, (std::vector<ColliderId>{a, b}));

  offered.clear();
  // Refusing every offer walks the whole list and returns nothing; b is masked out before the
  // callback can see it.
  EXPECT_FALSE(world.FirstOverlapSphere({0, 0, 0}, 4, 1 << 8, [&](const ColliderRef& r) {
    offered.push_back(r.collider);
    return false;
  }));
  EXPECT_EQ(offered, (std::vector<ColliderId>{a, c}));
}

TEST_P(CollisionWorldTest, EqualDistancesComeInIdOrder) {
  // Created far side first, so id order is not creation-position order.
  ColliderId right = world.Add(Box({0, 0, 0.6f}, {1, 1, 1}));
  ColliderId left = world.Add(Box({0, 0, -0.6f}, {1, 1, 1}));
  ColliderId far = world.Add(Box({3, 0, 0}, {1, 1, 1}));
  std::vector<Hit> hits = world.SphereCastAll({-5, 0, 0}, 1, {1, 0, 0}, 10, -1);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2].collider, far);
  EXPECT_NEAR(hits[0].distance, hits[1].distance, Tolerance());
  // The two boxes mirror each other about the sweep's path, yet a backend may compute distances
  // that differ by rounding. The id rule applies only to exact ties, so the order is checked only
  // then.
  if (hits[0].distance == hits[1].distance) {
    EXPECT_EQ(Ids(hits), (std::vector<ColliderId>{right, left, far}));
  }
  // Overlaps are ordered by id without regard to distance, so this holds on both backends
  // unconditionally.
  EXPECT_EQ(Ids(world.OverlapSphere({0, 0, 0}, 10, -1)), (std::vector<ColliderId>{right, left, far}));
}

TEST_P(CollisionWorldTest, DegenerateQueriesFindNothingAndDoNoHarm) {
  world.Add(Ball({0, 0, 0}, 1));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A ray with no direction finds nothing, unlike a sphere cast, which still reports what it
  // touches at its start.
  EXPECT_FALSE(world.RayCast({-5, 0, 0}, {}, 10, -1));
  EXPECT_FALSE(world.RayCast({-5, 0, 0}, {1, 0, 0}, -1, -1));
  EXPECT_FALSE(world.RayCast({-5, 0, 0}, {nan, 0, 0}, 10, -1));
  EXPECT_FALSE(world.RayCast({nan, 0, 0}, {1, 0, 0}, 10, -1));
  EXPECT_FALSE(world.RayCast({-5, 0, 0}, {1, 0, 0}, nan, -1));
  EXPECT_FALSE(world.LineCast({-5, 0, 0}, {-5, 0, 0}, -1));
  EXPECT_TRUE(world.SphereCastAll({-5, 0, 0}, nan, {1, 0, 0}, 10, -1).empty());
  // An infinite radius is refused although the ball lies at its centre; an infinite reach for a
  // ray, by contrast, is valid and used further down.
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, kInf, -1).empty());
  EXPECT_TRUE(world.OverlapBox({nan, 0, 0}, {1, 1, 1}, {}, -1).empty());
  // A negative radius is a point: it still meets what it touches.
  EXPECT_EQ(world.SphereCastAll({-5, 0, 0}, -2, {1, 0, 0}, 10, -1).size(), 1u);
  EXPECT_EQ(world.OverlapSphere({0.5f, 0, 0}, -1, -1).size(), 1u);
}

TEST_P(CollisionWorldTest, NonFinitePosesHideACollider) {
  ColliderId id = world.Add(Ball({0, 0, 0}, 1));
  world.SetPose(id, {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {}, {1, 1, 1}});
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 100, -1).empty());
  // Scale counts as well as position: one infinite component hides the collider even though its
  // position is finite again.
  world.SetPose(id, {{0, 0, 0}, {}, {kInf, 1, 1}});
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 100, -1).empty());
  // Hiding is not permanent; the next finite pose brings the collider back under the same id.
  world.SetPose(id, {{2, 0, 0}, {}, {1, 1, 1}});
  EXPECT_EQ(Ids(world.OverlapSphere({2, 0, 0}, 0.1f, -1)), (std::vector<ColliderId>{id}));
}

TEST_P(CollisionWorldTest, CollidersAreFoundWhereverTheyMove) {
  // Across cells, out of the grid's area, to the pools' hiding place and back,
  // and grown past what cells hold.
  ColliderId other = world.Add(Box({0, 5, 0}, {1, 1, 1}));  // above the rays' path
  ColliderId id = world.Add(Box({-60, 0, 0}, {0.6f, 1, 0.6f}));
  Vector3 last{-60, 0, 0};
  // Checks that the collider is found at p by overlap and by ray, and is gone from where it last
  // was. Pass false for leftLast when the new shape still covers the last place.
  auto expectAt = [&](Vector3 p, bool leftLast = true) {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y << ", " << p.z);
    std::vector<ColliderId> here = Ids(world.OverlapSphere(p, 0.1f, -1));
    EXPECT_NE(std::find(here.begin(), here.end(), id), here.end());
    // Short moves can leave the collider over its old place, so the check needs a jump of more
    // than 2 units. The loop's steps are about 1.9 long; its first call, which jumps along z, and
    // the large moves after it do run the check.
    if (leftLast && (p - last).Length() > 2) {
      std::vector<ColliderId> before = Ids(world.OverlapSphere(last, 0.1f, -1));
      EXPECT_EQ(std::find(before.begin(), before.end(), id), before.end());
    }
    std::optional<Hit> h = world.RayCast(p + Vector3{0, 0, -100}, {0, 0, 1}, kInf, -1);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->collider, id);
    last = p;
  };
  for (float x = -60; x <= 60; x += 1.7f) {
    Vector3 p{x, 0, x * 0.5f + 3};
    world.SetPose(id, {p, Quaternion::Euler(0, x * 10, 0), {1, 1, 1}});
    expectAt(p);
  }
  world.SetPose(id, {{5000, 5000, 5000}, {}, {1, 1, 1}});
  expectAt({5000, 5000, 5000});
  world.SetPose(id, {{4, 0, 4}, {}, {1, 1, 1}});
  expectAt({4, 0, 4});
  // Centred on (4, 0, 4), this box covers -36 to 44 on x and z, so it holds (30, 0, 30) and still
  // covers the last place.
  world.SetShape(id, ColliderShape::Box({}, {80, 1, 80}));
  expectAt({30, 0, 30}, false);
  world.SetShape(id, ColliderShape::Sphere({}, 0.5f));
  expectAt({4, 0, 4});
  // Shrinking must clear the collider from all the ground the large shape covered.
  EXPECT_TRUE(world.OverlapSphere({30, 0, 30}, 0.1f, -1).empty());
  EXPECT_EQ(Ids(world.OverlapSphere({0, 5, 0}, 0.1f, -1)), (std::vector<ColliderId>{other}));
}

TEST_P(CollisionWorldTest, ATurnRescaleOrNewShapeAfterMovesGivesTheNewExtent) {
  // A moving collider's extent is kept between moves; whatever else changes
  // must replace it. A long box, half extents (2, 0.5, 0.1).
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The yaw swaps the box's x and z extents, so a kept extent that ignores the turn fails the
  // probes along both axes.
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  struct Step {
    const char* name;
    Pose pose;
    // Empty means the collider keeps the shape from the step before.
    std::optional<ColliderShape> shape;
    std::vector<Vector3> inside, outside;
  };
  // The steps build on each other, so their order matters. Each kind of change is followed by a
  // plain move, to show that the new extent is the one carried along. In "rescaled" the half depth
  // becomes 0.1 x 10 = 1, which the turn lays along x, so 3.9 is inside 3 + 1. In "new shape" the
  // radius is 0.5 x 10 = 5, so the ball at x = 4 ends at 9, between the probes at 8.9 and 9.2.
  const std::vector<Step> steps = {
      {"moved", {{1, 0, 0}, {}, {1, 1, 1}}, {}, {{2.8f, 0, 0}}, {{1, 0, 1.8f}}},
      {"moved again", {{2, 0, 0}, {}, {1, 1, 1}}, {}, {{3.8f, 0, 0}}, {{2, 0, 1.8f}, {-0.2f, 0, 0}}},
      {"turned", {{2, 0, 0}, turned, {1, 1, 1}}, {}, {{2, 0, 1.8f}}, {{3.8f, 0, 0}}},
      {"moved turned", {{3, 0, 0}, turned, {1, 1, 1}}, {}, {{3, 0, -1.8f}}, {{4.8f, 0, 0}, {2, 0, 1.8f}}},
      {"rescaled", {{3, 0, 0}, turned, {1, 1, 10}}, {}, {{3.9f, 0, 0}}, {{3, 0, 2.2f}}},
      {"moved rescaled", {{4, 0, 0}, turned, {1, 1, 10}}, {}, {{4.9f, 0, 0}}, {{5.2f, 0, 0}}},
      {"new shape", {{4, 0, 0}, turned, {1, 1, 10}}, ColliderShape::Sphere({}, 0.5f), {{8.9f, 0, 0}}, {{9.2f, 0, 0}}},
      {"moved new shape", {{0, 0, 0}, {}, {1, 1, 1}}, {}, {{0.4f, 0, 0}}, {{0.6f, 0, 0}, {4, 0, 0}}},
      {"broken turn", {{0, 0, 0}, {nan, 0, 0, 1}, {1, 1, 1}}, {}, {}, {{0, 0, 0}}},
      {"moved broken turn", {{1, 0, 0}, {nan, 0, 0, 1}, {1, 1, 1}}, {}, {}, {{1, 0, 0}}},
      {"mended", {{1, 0, 0}, {}, {1, 1, 1}}, {}, {{1.4f, 0, 0}}, {{1.6f, 0, 0}}},
  };
  ColliderId id = world.Add(Box({}, {4, 1, 0.2f}));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The shape goes in before the pose, so the step's pose is applied to the new shape.
    if (step.shape) world.SetShape(id, *step.shape);
    world.SetPose(id, step.pose);
    for (Vector3 p : step.inside) EXPECT_EQ(Ids(world.OverlapSphere(p, 0.05f, -1)), (std::vector<ColliderId>{id}));
    // The probe's radius of 0.05 counts here: each outside point must lie farther than that from
    // the surface.
    for (Vector3 p : step.outside) EXPECT_TRUE(world.OverlapSphere(p, 0.05f, -1).empty());
  }
}

}  // namespace
}  // namespace sl::physics
