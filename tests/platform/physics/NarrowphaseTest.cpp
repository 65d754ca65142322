// The analytic casts against a brute-force reference: the first point of a
// path where the distance to the shape drops to the radius, found by
// search. The distance to a convex shape along a line is convex, so a
// ternary search finds its minimum and a bisection the first crossing.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/detail/Narrowphase.h"

namespace sl::physics {
namespace {

double DistanceTo(const WorldShape& s, Vector3 p) {
  if (s.kind == ShapeKind::Sphere) return std::max(0.0f, (p - s.center).Length() - s.radius);
  Vector3 l = ToLocalPoint(s, p);
  const Vector3& h = s.halfExtents;
  Vector3 q{std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
  return (l - q).Length();
}

// First t in [0, length] where the path comes within radius, or -1.
double ReferenceEntry(const WorldShape& s, Vector3 o, Vector3 d, double length, double radius) {
  auto f = [&](double t) { return DistanceTo(s, o + d * static_cast<float>(t)); };
  double lo = 0, hi = length;
  for (int i = 0; i < 200; ++i) {
    double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    (f(a) < f(b) ? hi : lo) = f(a) < f(b) ? b : a;
  }
  double tMin = (lo + hi) / 2;
  if (f(tMin) > radius) return -1;
  lo = 0;
  hi = tMin;
  for (int i = 0; i < 60; ++i) {
    double m = (lo + hi) / 2;
    (f(m) <= radius ? hi : lo) = m;
  }
  return hi;
}

WorldShape Shrunk(WorldShape s, float by) {
  s.radius = std::max(0.0f, s.radius - by);
  for (int i = 0; i < 3; ++i) s.halfExtents[i] = std::max(0.0f, s.halfExtents[i] - by);
  return s;
}

struct Rng {
  std::mt19937 gen{42};
  float operator()(float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen); }
};

WorldShape RandomShape(Rng& rnd, int i) {
  Quaternion q = Quaternion::Euler(rnd(0, 360), rnd(0, 360), rnd(0, 360));
  if (i % 4 == 0) q = Quaternion::Identity();  // axis-aligned faces and edges, as units stand
  if (i % 3 == 0) return MakeWorldSphere({rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)}, rnd(0.1f, 2));
  return MakeWorldBox({rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)}, {rnd(0.05f, 2), rnd(0.05f, 2), rnd(0.05f, 2)}, q);
}

TEST(Narrowphase, SphereCastsMatchTheReference) {
  Rng rnd;
  int hits = 0;
  for (int i = 0; i < 3000; ++i) {
    WorldShape s = RandomShape(rnd, i);
    // Aim near the shape so that edges, corners and grazing paths all occur.
    Vector3 o{rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)};
    if (i % 5 == 0) o.y = s.center.y + s.halfExtents.y;  // level with a box's top, the units' case
    Vector3 target = s.center + Vector3{rnd(-2.5f, 2.5f), rnd(-2.5f, 2.5f), rnd(-2.5f, 2.5f)};
    Vector3 d = (target - o).Normalized();
    float radius = i % 7 == 0 ? 0.0f : rnd(0.05f, 1.5f);
    float length = rnd(0.5f, 10);
    SCOPED_TRACE(i);
    Contact c;
    SweepResult r = SphereCast(s, o, radius, d, length, c);
    if (DistanceTo(s, o) <= radius) {
      EXPECT_EQ(r, SweepResult::StartsOverlapping);
      continue;
    }
    double ref = ReferenceEntry(s, o, d, length, radius);
    // A path that only grazes within 1e-4 may go either way.
    if (r == SweepResult::Miss) {
      if (ref >= 0) {
        EXPECT_LT(ReferenceEntry(Shrunk(s, 1e-4f), o, d, length, radius), 0) << "missed at " << ref;
      }
      continue;
    }
    ASSERT_EQ(r, SweepResult::Hit);
    ++hits;
    if (ref < 0) {
      EXPECT_GE(ReferenceEntry(s, o, d, length, radius + 1e-4), 0) << "hit at " << c.distance << " but reference misses";
      continue;
    }
    EXPECT_NEAR(c.distance, ref, 1e-3);
    // The contact lies on the shape, one radius from the sphere's centre there.
    Vector3 centre = o + d * c.distance;
    EXPECT_NEAR(DistanceTo(s, c.point), 0, 1e-4);
    EXPECT_NEAR((centre - c.point).Length(), radius, 1e-3);
    EXPECT_NEAR(c.normal.Length(), 1, 1e-4);
    EXPECT_LE(Vector3::Dot(c.normal, d), 1e-4f);
  }
  EXPECT_GT(hits, 1000);
}

TEST(Narrowphase, RaysMatchTheReferenceAndIgnoreShapesTheyStartIn) {
  Rng rnd;
  for (int i = 0; i < 2000; ++i) {
    WorldShape s = RandomShape(rnd, i);
    Vector3 o = i % 6 == 0 ? s.center : Vector3{rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)};
    Vector3 d = (s.center + Vector3{rnd(-2, 2), rnd(-2, 2), rnd(-2, 2)} - o).Normalized();
    if (d.SqrLength() < 0.5f) d = {1, 0, 0};
    SCOPED_TRACE(i);
    Contact c;
    bool hit = RayCast(s, o, d, 20, c);
    if (ContainsPoint(s, o)) {
      EXPECT_FALSE(hit);
      continue;
    }
    double ref = ReferenceEntry(s, o, d, 20, 0);
    // Only a ray that touches the surface within 1e-4 may go either way.
    if (hit && ref < 0) {
      EXPECT_NEAR(ReferenceEntry(s, o, d, 20, 1e-4), c.distance, 1e-2);
      continue;
    }
    if (!hit) {
      if (ref >= 0) {
        EXPECT_LT(ReferenceEntry(Shrunk(s, 1e-4f), o, d, 20, 0), 0) << "missed at " << ref;
      }
      continue;
    }
    EXPECT_NEAR(c.distance, ref, 1e-3);
    EXPECT_NEAR(DistanceTo(s, c.point), 0, 1e-4);
    EXPECT_LE(Vector3::Dot(c.normal, d), 1e-4f);
  }
}

}  // namespace
}  // namespace sl::physics
