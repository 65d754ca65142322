/*
 * Does the longer rotation and matrix work behind the inline vector and quaternion types. Angles
 * go in and come out in degrees and become radians only next to the trigonometry. Euler()
 * multiplies three AngleAxis() turns and EulerAngles() undoes exactly that order, so the two must
 * change together. The projections produce OpenGL clip space, with depth from -1 to 1.
 */
#include "platform/core/Math.h"

namespace sl {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float len = d.Length();
  // Returning target itself means arrival is exact: with 2 units left and maxDelta 3 the result
  // equals target. The second test keeps a zero length out of the division when maxDelta is
  // negative.
  if (len <= maxDelta || len < kEpsilon) return target;
  return current + d / len * maxDelta;
}

// The axis may have any length above kEpsilon. 90 degrees about up gives (0, 0.707, 0, 0.707),
// which turns forward into right.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  Quaternion qx = AngleAxis(d.x, Vector3::Right());
  Quaternion qy = AngleAxis(d.y, Vector3::Up());
  Quaternion qz = AngleAxis(d.z, Vector3::Forward());
  return (qy * qx * qz).Normalized();
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative such as -0.00001 rounds to 360 itself, which is outside the
  // range; that and near misses count as 0.
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): rotation matrix of q = Ry * Rx * Rz.
  Quaternion q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can carry the sine slightly past 1, where asin would give NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // The limit is reached at about 89.74 degrees; closer to 90 both arguments of the regular atan2
  // calls shrink towards 0 and their angles turn to noise.
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: put everything into y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  // A zero forward has no direction to look in and gives the identity.
  if (f.SqrLength() < kEpsilon) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrLength() < kEpsilon) {
    // forward parallel to up: pick any right vector.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times one quaternion component, chosen so that it isn't near zero.
  // Looking straight back gives a diagonal of (-1, 1, -1) and trace -1, so the m11 branch runs
  // with s = 4 and yields (0, 1, 0, 0), a half turn about up.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1 the sine used as divisor below goes to 0, so close rotations are blended linearly and
  // brought back to unit length.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q compare as equal, and the cap keeps acos in its domain.
  // Rotations less than about 0.16 degrees apart come out as 0.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

// Maps l, b and z = -n to -1 and r, t and z = -f to 1. The two bounds of each pair must differ.
Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 m = Identity();
  m(0, 0) = 2.0f / (r - l);
  m(1, 1) = 2.0f / (t - b);
  m(2, 2) = -2.0f / (f - n);
  m(0, 3) = -(r + l) / (r - l);
  m(1, 3) = -(t + b) / (t - b);
  m(2, 3) = -(f + n) / (f - n);
  return m;
}

// The eye looks along -z here: a point at z = -n gets w = n and depth -1 after the divide. Unlike
// Orthographic(), it starts from zeros, as m(3, 3) has to stay 0.
Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
  Matrix4x4 m;
  float c = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  m(0, 0) = c / aspect;
  m(1, 1) = c;
  m(2, 2) = -(f + n) / (f - n);
  m(2, 3) = -2.0f * f * n / (f - n);
  m(3, 2) = -1.0f;
  return m;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  // A point in the eye plane has w near 0; it is left undivided instead of becoming infinite.
  float w = std::fabs(r.w) > kEpsilon ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// With w = 0 the translation column adds nothing, so directions turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = (*this)(r, c);
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // No usable pivot means the matrix is singular, for example a TRS() with a zero scale. The
    // caller gets the identity and no other sign of it.
    if (std::fabs(a[pivot][c]) < 1e-12f) return Identity();
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    float inv = 1.0f / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      float f = a[r][c];
      if (f == 0) continue;
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out(r, c) = a[r][c + 4];
  return out;
}

}  // namespace sl
