// Vectors, quaternions, matrices and colours of the engine layer.
// Left-handed like the battlefield: +x right, +y up, +z forward.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace sl {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Compared with lengths and also with squared lengths; in the second case it stands for a length
// of 0.001.
inline constexpr float kEpsilon = 1e-6f;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison, component by component; use Approximately() on the components where rounding
  // matters.
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Multiplies component by component, unlike Dot(), which sums the products.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is not clamped: 1.5 goes half the distance beyond b.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Any index other than 0 or 1 gives z, so a wrong index goes unnoticed.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float l = Length();
    // A vector too short to have a direction becomes zero, not NaN. Callers that need a unit
    // vector must check for that, as LookRotation() does.
    return l > kEpsilon ? *this / l : Vector3{};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments matters: right x up gives forward, up x right gives back.
  // LookRotation() builds its axes on this.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Works on each component alone, so the result may equal neither input: the minimum of (1, 5, 0)
  // and (2, 3, 0) is (1, 3, 0). Together with Max() it gives the corners of a bounding box.
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  // Moves current towards target by at most maxDelta.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
};

// A rotation as x, y, z = axis times the sine of the half angle and w = its cosine. The default is
// the identity, not all zeros. The operations that rotate or invert expect unit length and do not
// check it.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {}; }
  // Rotation about z, then x, then y (degrees), as the editor's Euler angles.
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // For unit quaternions this is the cosine of half the angle between them, up to sign; Slerp()
  // and Angle() rest on that.
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);

  Vector3 EulerAngles() const;  // degrees, each in [0, 360)
  // The conjugate, which is the inverse only at unit length; normalize first if the value may have
  // drifted.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  // Compares the numbers, not the rotations: q and -q turn vectors alike but are unequal here.
  // Angle() treats them as the same.
  constexpr bool operator==(const Quaternion&) const = default;
};

// Column-major 4x4 matrix (m[column][row]) as OpenGL expects it.
struct Matrix4x4 {
  // Starts as all zeros, not as the identity; Perspective() and operator* fill in only what they
  // need on top of that. The storage is contiguous, column after column, with the translation in
  // m[3].
  std::array<std::array<float, 4>, 4> m{};
  static Matrix4x4 Identity();
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 Inverse() const;
  // Takes the row first, as formulas are written, and swaps the indices for the storage. Thus (0,
  // 3) is the x translation, stored in m[3][0]. Code that uses m directly must give the column
  // first.
  float operator()(int row, int col) const { return m[col][row]; }
  float& operator()(int row, int col) { return m[col][row]; }
};
// The small operations every transform and physics query runs, inline so
// the hot paths need no call for them.
inline Quaternion Quaternion::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // A quaternion of almost no length holds no rotation and would divide by zero, so it becomes the
  // identity.
  if (l < kEpsilon) return Identity();
  return {x / l, y / l, z / l, w / l};
}

// The right operand acts first: (a * b) * v equals a * (b * v). Swapping the factors generally
// gives another rotation.
inline Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals q * v * inverse(q), reduced to two cross products: v + 2w(u x v) + 2u x (u x v). The
// shortcut holds for unit quaternions; another length would distort the vector.
inline Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

// Each of the first three columns is a local axis, scaled and then rotated, and the last is the
// position. With no rotation, scale (2, 1, 1) and position (5, 0, 0), the point (1, 0, 0) goes to
// (7, 0, 0). The bottom row is (0, 0, 0, 1), so such a matrix needs no perspective divide.
inline Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Vector3 cx = q * Vector3{s.x, 0, 0};
  Vector3 cy = q * Vector3{0, s.y, 0};
  Vector3 cz = q * Vector3{0, 0, s.z};
  Matrix4x4 r;
  r.m[0] = {cx.x, cx.y, cx.z, 0};
  r.m[1] = {cy.x, cy.y, cy.z, 0};
  r.m[2] = {cz.x, cz.y, cz.z, 0};
  r.m[3] = {t.x, t.y, t.z, 1};
  return r;
}

inline Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  // The product is built in a separate matrix, so m = m * o reads no entry already overwritten. On
  // a column vector o acts first, then this matrix.
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
      r.m[col][row] = s;
    }
  return r;
}

inline Vector4 Matrix4x4::operator*(Vector4 v) const {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  for (int row = 0; row < 4; ++row) {
    out[row] = 0;
    for (int k = 0; k < 4; ++k) out[row] += (*this)(row, k) * in[k];
  }
  return {out[0], out[1], out[2], out[3]};
}

// Skips the divide of MultiplyPoint(), which is right only while the bottom row is (0, 0, 0, 1),
// as TRS() makes it. Use MultiplyPoint() for projections.
inline Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

struct Color {
  // The default is opaque white, so multiplying by an unset colour changes nothing.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha is blended like the other channels, and neither t nor the result is clamped.
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  // The distance is in world units only while direction has unit length; nothing here normalizes
  // it.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The lower edges belong to the rectangle and the upper ones do not, so a point on the border of
  // two adjoining rectangles is in just one. A zero or negative size contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The tolerance is absolute. Near 1000 neighbouring floats are already about 6e-5 apart, so the
// default eps amounts to exact equality there.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

}  // namespace sl
