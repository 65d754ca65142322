#include "platform/physics/Narrowphase.h"

#include <cmath>
#include <limits>

namespace sl::physics {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

using V = Vector3;

float Dot(V a, V b) { return V::Dot(a, b); }

V ClampToBox(V p, V h) {
  return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Entry of a ray into a sphere for an origin outside it; t in [0, maxT].
bool RayEntersSphere(V origin, V dir, float maxT, V center, float radius, float& t) {
  V m = origin - center;
  float b = Dot(m, dir);
  float c = Dot(m, m) - radius * radius;
  if (c <= 0 || b > 0) return false;
  float disc = b * b - c;
  if (disc < 0) return false;
  // c / (-b + sqrt) instead of -b - sqrt: no cancellation for far origins.
  float denom = -b + std::sqrt(disc);
  if (denom <= 0) return false;
  t = c / denom;
  return t <= maxT;
}

// Slab test against a centred box in its own frame, origin outside it.
// Returns the entry distance and the axis/sign of the face entered (axis -1
// when the origin already lies inside the slabs).
bool RayEntersBox(V o, V d, V h, float maxT, float& t, int& axis, float& sign) {
  float tmin = 0, tmax = maxT;
  axis = -1;
  sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv;
    float t2 = (h[i] - o[i]) * inv;
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    if (t2 < tmax) tmax = t2;
    if (tmin > tmax) return false;
  }
  t = tmin;
  return true;
}

// Entry of a ray into the capsule around segment a-b, origin outside it.
bool RayEntersCapsule(V o, V d, float maxT, V a, V b, float r, float& t) {
  float best = kInf;
  V ba = b - a, oa = o - a;
  float baba = Dot(ba, ba), bard = Dot(ba, d), baoa = Dot(ba, oa);
  float k2 = baba - bard * bard;
  if (k2 > 1e-9f * baba) {
    float k1 = baba * Dot(oa, d) - baoa * bard;
    float k0 = baba * Dot(oa, oa) - baoa * baoa - r * r * baba;
    float h = k1 * k1 - k2 * k0;
    if (h >= 0) {
      float tc = (-k1 - std::sqrt(h)) / k2;
      float y = baoa + tc * bard;
      if (y > 0 && y < baba && tc >= 0 && tc <= maxT) best = tc;
    }
  }
  // The end spheres; an entry through a flat end of the cylinder part is
  // always preceded by an entry into the sphere there.
  float ts;
  if (RayEntersSphere(o, d, maxT, a, r, ts)) best = std::min(best, ts);
  if (RayEntersSphere(o, d, maxT, b, r, ts)) best = std::min(best, ts);
  if (best == kInf) return false;
  t = best;
  return true;
}

V Corner(V h, int bits) {
  return {(bits & 1) ? h.x : -h.x, (bits & 2) ? h.y : -h.y, (bits & 4) ? h.z : -h.z};
}

// Moving sphere against a centred box in its frame (the Minkowski sum is a
// rounded box: faces, edge capsules and corner spheres). The origin is known
// not to overlap the box.
bool SphereEntersBox(V o, V d, V h, float r, float maxT, float& t) {
  V e = h + V{r, r, r};
  int axis;
  float sign;
  if (!RayEntersBox(o, d, e, maxT, t, axis, sign)) return false;
  V p = o + d * t;
  int u = 0, v = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -h[i]) u |= 1 << i;
    if (p[i] > h[i]) v |= 1 << i;
  }
  int m = u | v;
  if (m == 7) {
    // Corner region: the first of the three edges meeting at that corner.
    float best = kInf, tc;
    V c = Corner(h, v);
    for (int bit : {1, 2, 4}) {
      if (RayEntersCapsule(o, d, maxT, c, Corner(h, v ^ bit), r, tc)) best = std::min(best, tc);
    }
    if (best == kInf) return false;
    t = best;
    return true;
  }
  if ((m & (m - 1)) == 0) return true;  // face region: the expanded box is exact there
  return RayEntersCapsule(o, d, maxT, Corner(h, u ^ 7), Corner(h, v), r, t);
}

bool SphereTouchesBox(const WorldShape& box, V center, float radius) {
  V p = ToLocalPoint(box, center);
  V q = ClampToBox(p, box.halfExtents);
  return (p - q).SqrLength() <= radius * radius;
}

// Separating-axis test of two oriented boxes (15 axes).
bool BoxesTouch(const WorldShape& a, const WorldShape& b) {
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(a.axis[i], b.axis[j]);
      // The epsilon keeps near-parallel edge pairs from producing a null axis.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  }
  V tw = b.center - a.center;
  float t[3] = {Dot(tw, a.axis[0]), Dot(tw, a.axis[1]), Dot(tw, a.axis[2])};
  const V& ha = a.halfExtents;
  const V& hb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    float ra = ha[i];
    float rb = hb.x * AbsR[i][0] + hb.y * AbsR[i][1] + hb.z * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha.x * AbsR[0][j] + ha.y * AbsR[1][j] + ha.z * AbsR[2][j];
    float rb = hb[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
      float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
      float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool ContainsPoint(const WorldShape& s, V p) {
  if (s.kind == ShapeKind::Sphere) return (p - s.center).SqrLength() <= s.radius * s.radius;
  V l = ToLocalPoint(s, p);
  const V& h = s.halfExtents;
  return std::fabs(l.x) <= h.x && std::fabs(l.y) <= h.y && std::fabs(l.z) <= h.z;
}

bool RayCast(const WorldShape& s, V origin, V dir, float maxDistance, Contact& out) {
  if (ContainsPoint(s, origin)) return false;
  float t;
  if (s.kind == ShapeKind::Sphere) {
    if (!RayEntersSphere(origin, dir, maxDistance, s.center, s.radius, t)) return false;
    out.distance = t;
    out.point = origin + dir * t;
    out.normal = (out.point - s.center).Normalized();
    return true;
  }
  int axis;
  float sign;
  V o = ToLocalPoint(s, origin);
  V d = ToLocalVector(s, dir);
  if (!RayEntersBox(o, d, s.halfExtents, maxDistance, t, axis, sign) || axis < 0) return false;
  out.distance = t;
  out.point = origin + dir * t;
  out.normal = s.axis[axis] * sign;
  return true;
}

SweepResult SphereCast(const WorldShape& s, V origin, float radius, V dir, float maxDistance, Contact& out) {
  if (s.kind == ShapeKind::Sphere) {
    float reach = s.radius + radius;
    if ((origin - s.center).SqrLength() <= reach * reach) return SweepResult::StartsOverlapping;
    float t;
    if (!RayEntersSphere(origin, dir, maxDistance, s.center, reach, t)) return SweepResult::Miss;
    V c = origin + dir * t;
    out.distance = t;
    out.normal = (c - s.center).Normalized();
    out.point = s.center + out.normal * s.radius;
    return SweepResult::Hit;
  }
  V o = ToLocalPoint(s, origin);
  if ((o - ClampToBox(o, s.halfExtents)).SqrLength() <= radius * radius) return SweepResult::StartsOverlapping;
  V d = ToLocalVector(s, dir);
  float t;
  if (!SphereEntersBox(o, d, s.halfExtents, radius, maxDistance, t)) return SweepResult::Miss;
  V c = o + d * t;
  V q = ClampToBox(c, s.halfExtents);
  V n = c - q;
  if (n.SqrLength() < 1e-12f) {
    // Radius zero: the sphere's centre itself touched a face.
    V a{std::fabs(c.x) / std::max(s.halfExtents.x, 1e-30f), std::fabs(c.y) / std::max(s.halfExtents.y, 1e-30f),
        std::fabs(c.z) / std::max(s.halfExtents.z, 1e-30f)};
    int i = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    n = V{};
    n[i] = c[i] >= 0 ? 1.0f : -1.0f;
  }
  out.distance = t;
  out.point = ToWorldPoint(s, q);
  out.normal = ToWorldVector(s, n.Normalized());
  return SweepResult::Hit;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
    float reach = a.radius + b.radius;
    return (a.center - b.center).SqrLength() <= reach * reach;
  }
  if (a.kind == ShapeKind::Sphere) return SphereTouchesBox(b, a.center, a.radius);
  if (b.kind == ShapeKind::Sphere) return SphereTouchesBox(a, b.center, b.radius);
  return BoxesTouch(a, b);
}

}  // namespace sl::physics
