#include "platform/physics/detail/Narrowphase.h"

#include <cmath>
#include <limits>

namespace sl::physics {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Plain float triples inside the tests: indexed by axis in loops, they stay
// in registers, where Vector3's named members went through the stack.
struct F3 {
  float v[3];
  float operator[](int i) const { return v[i]; }
  float& operator[](int i) { return v[i]; }
};

inline F3 Of(Vector3 a) { return {{a.x, a.y, a.z}}; }
inline F3 operator+(const F3& a, const F3& b) { return {{a[0] + b[0], a[1] + b[1], a[2] + b[2]}}; }
inline F3 operator-(const F3& a, const F3& b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }
inline F3 operator*(const F3& a, float s) { return {{a[0] * s, a[1] * s, a[2] * s}}; }
inline float Dot(const F3& a, const F3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline F3 Clamp(const F3& p, const F3& h) {
  return {{std::clamp(p[0], -h[0], h[0]), std::clamp(p[1], -h[1], h[1]), std::clamp(p[2], -h[2], h[2])}};
}

// Into and out of a box's frame.
inline F3 Local(const WorldShape& s, const F3& p) {
  F3 d = p - Of(s.center);
  return {{Dot(d, Of(s.axis[0])), Dot(d, Of(s.axis[1])), Dot(d, Of(s.axis[2]))}};
}
inline F3 LocalVector(const WorldShape& s, const F3& v) {
  return {{Dot(v, Of(s.axis[0])), Dot(v, Of(s.axis[1])), Dot(v, Of(s.axis[2]))}};
}
inline Vector3 WorldVector(const WorldShape& s, const F3& v) {
  return s.axis[0] * v[0] + s.axis[1] * v[1] + s.axis[2] * v[2];
}

// Entry of a ray into a sphere for an origin outside it; t in [0, maxT].
inline bool RayEntersSphere(const F3& origin, const F3& dir, float maxT, const F3& center, float radius, float& t) {
  F3 m = origin - center;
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

// Slab test against a centred box in its own frame. Returns the entry
// distance and the axis/sign of the face entered (axis -1 when the origin
// already lies inside the slabs).
inline bool RayEntersBox(const F3& o, const F3& d, const F3& h, float maxT, float& t, int& axis, float& sign) {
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
bool RayEntersCapsule(const F3& o, const F3& d, float maxT, const F3& a, const F3& b, float r, float& t) {
  float best = kInf;
  F3 ba = b - a, oa = o - a;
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

inline F3 Corner(const F3& h, int bits) {
  return {{(bits & 1) ? h[0] : -h[0], (bits & 2) ? h[1] : -h[1], (bits & 4) ? h[2] : -h[2]}};
}

// Moving sphere against a centred box in its frame (the Minkowski sum is a
// rounded box: faces, edge capsules and corner spheres). The origin is known
// not to overlap the box.
bool SphereEntersBox(const F3& o, const F3& d, const F3& h, float r, float maxT, float& t) {
  F3 e{{h[0] + r, h[1] + r, h[2] + r}};
  int axis;
  float sign;
  if (!RayEntersBox(o, d, e, maxT, t, axis, sign)) return false;
  F3 p = o + d * t;
  int u = 0, v = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -h[i]) u |= 1 << i;
    if (p[i] > h[i]) v |= 1 << i;
  }
  int m = u | v;
  if (m == 7) {
    // Corner region: the first of the three edges meeting at that corner.
    float best = kInf, tc;
    F3 c = Corner(h, v);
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

inline float SqrDistanceToBox(const F3& local, const F3& h) {
  F3 q = local - Clamp(local, h);
  return Dot(q, q);
}

// Separating-axis test of two oriented boxes (15 axes).
bool BoxesTouch(const WorldShape& a, const WorldShape& b) {
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      // The epsilon keeps near-parallel edge pairs from producing a null axis.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  }
  F3 t = LocalVector(a, Of(b.center - a.center));
  F3 ha = Of(a.halfExtents), hb = Of(b.halfExtents);
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
      float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool ContainsPoint(const WorldShape& s, const Vector3& p) {
  if (s.kind == ShapeKind::Sphere) return (p - s.center).SqrLength() <= s.radius * s.radius;
  F3 l = Local(s, Of(p));
  const Vector3& h = s.halfExtents;
  return std::fabs(l[0]) <= h.x && std::fabs(l[1]) <= h.y && std::fabs(l[2]) <= h.z;
}

bool RayCast(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance, Contact& out) {
  const F3 o = Of(origin), d = Of(dir);
  float t;
  if (s.kind == ShapeKind::Sphere) {
    // Also misses when the origin is inside: the ray only leaves the sphere.
    if (!RayEntersSphere(o, d, maxDistance, Of(s.center), s.radius, t)) return false;
    out.distance = t;
    out.point = origin + dir * t;
    out.normal = (out.point - s.center).Normalized();
    return true;
  }
  F3 lo = Local(s, o), h = Of(s.halfExtents);
  if (std::fabs(lo[0]) <= h[0] && std::fabs(lo[1]) <= h[1] && std::fabs(lo[2]) <= h[2]) return false;
  int axis;
  float sign;
  if (!RayEntersBox(lo, LocalVector(s, d), h, maxDistance, t, axis, sign) || axis < 0) return false;
  out.distance = t;
  out.point = origin + dir * t;
  out.normal = s.axis[axis] * sign;
  return true;
}

SweepResult SphereCast(const WorldShape& s, const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                       Contact& out) {
  const F3 o = Of(origin), d = Of(dir);
  float t;
  if (s.kind == ShapeKind::Sphere) {
    float reach = s.radius + radius;
    F3 c = Of(s.center);
    F3 m = o - c;
    if (Dot(m, m) <= reach * reach) return SweepResult::StartsOverlapping;
    if (!RayEntersSphere(o, d, maxDistance, c, reach, t)) return SweepResult::Miss;
    Vector3 centre = origin + dir * t;
    out.distance = t;
    out.normal = (centre - s.center).Normalized();
    out.point = s.center + out.normal * s.radius;
    return SweepResult::Hit;
  }
  const F3 lo = Local(s, o), h = Of(s.halfExtents);
  if (SqrDistanceToBox(lo, h) <= radius * radius) return SweepResult::StartsOverlapping;
  const F3 ld = LocalVector(s, d);
  if (!SphereEntersBox(lo, ld, h, radius, maxDistance, t)) return SweepResult::Miss;
  F3 c = lo + ld * t;
  F3 q = Clamp(c, h);
  F3 n = c - q;
  float len2 = Dot(n, n);
  if (len2 < 1e-12f) {
    // Radius zero: the sphere's centre itself touched a face.
    int i = 0;
    float best = -1;
    for (int k = 0; k < 3; ++k) {
      float a = std::fabs(c[k]) / std::max(h[k], 1e-30f);
      if (a > best) {
        best = a;
        i = k;
      }
    }
    n = F3{{0, 0, 0}};
    n[i] = c[i] >= 0 ? 1.0f : -1.0f;
    len2 = 1;
  }
  out.distance = t;
  out.point = s.center + WorldVector(s, q);
  out.normal = WorldVector(s, n * (1.0f / std::sqrt(len2)));
  return SweepResult::Hit;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
    float reach = a.radius + b.radius;
    return (a.center - b.center).SqrLength() <= reach * reach;
  }
  if (a.kind == ShapeKind::Sphere) return SqrDistanceToBox(Local(b, Of(a.center)), Of(b.halfExtents)) <= a.radius * a.radius;
  if (b.kind == ShapeKind::Sphere) return SqrDistanceToBox(Local(a, Of(b.center)), Of(a.halfExtents)) <= b.radius * b.radius;
  return BoxesTouch(a, b);
}

}  // namespace sl::physics
