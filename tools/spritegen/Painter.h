// Anti-aliased drawing of signed-distance shapes into a bitmap: the whole
// of our sprite art is built from these few primitives.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/image/Image.h"

namespace spritegen {

struct P {
  float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
inline float Len(P a) { return std::sqrt(Dot(a, a)); }

// Signed distance in pixels: negative inside.
using Shape = std::function<float(P)>;
// Colour at a point (y grows downwards, as in the image).
using Paint = std::function<sl::Rgba8(P)>;

// Captures by copy, as the other shapes do, so a Shape can outlive the values it was built from.
inline Shape Circle(P c, float r) {
  return [=](P p) { return Len(p - c) - r; };
}
// `half` is the full half-size, corners included, and r should not exceed its smaller side. With
// half {10, 5} and r 2 the centre gives q = {-8, -3}, so -3 - 2 = -5, the distance to the nearest
// edge.
inline Shape RoundRect(P c, P half, float r) {
  return [=](P p) {
    P q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    P m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}
inline Shape Segment(P a, P b, float halfWidth) {
  return [=](P p) {
    P pa = p - a, ba = b - a;
    // Clamping the projection to 0..1 rounds the ends; the floor under the divisor turns a
    // zero-length segment into a dot.
    float h = std::clamp(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)), 0.0f, 1.0f);
    return Len(pa - ba * h) - halfWidth;
  };
}
// Needs at least one vertex, since v[0] is read unchecked. The outline closes itself because j
// starts at the last vertex, and either winding works.
inline Shape Polygon(std::vector<P> v) {
  return [v = std::move(v)](P p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      P e = v[j] - v[i], w = p - v[i];
      P b = w - e * std::clamp(Dot(w, e) / std::max(1e-6f, Dot(e, e)), 0.0f, 1.0f);
      d = std::min(d, Dot(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means inside.
      // The >= and < pair counts a vertex lying on the ray for one of its two edges.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
inline Shape Star(P c, float outer, float inner, int points, float rotation = 0) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    // Minus a quarter turn puts the first outer point straight up, as y grows downwards.
    float a = rotation - 3.14159265f / 2 + i * 3.14159265f / points;
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(std::move(v));
}
// The smaller distance wins, so a point inside either shape is inside; Subtract and Intersect use
// the larger one in the same way.
inline Shape Union(Shape a, Shape b) {
  return [=](P p) { return std::min(a(p), b(p)); };
}
inline Shape Subtract(Shape a, Shape b) {
  return [=](P p) { return std::max(a(p), -b(p)); };
}
inline Shape Intersect(Shape a, Shape b) {
  return [=](P p) { return std::max(a(p), b(p)); };
}
// The stroke straddles the edge of `a`, so its full width is twice halfWidth.
inline Shape Outline(Shape a, float halfWidth) {
  return [=](P p) { return std::fabs(a(p)) - halfWidth; };
}

inline sl::Rgba8 Rgb(int r, int g, int b, int a = 255) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
          static_cast<std::uint8_t>(a)};
}
inline Paint Solid(sl::Rgba8 c) {
  return [=](P) { return c; };
}
// Top colour to bottom colour between rows y0 and y1.
inline Paint Vertical(sl::Rgba8 top, sl::Rgba8 bottom, float y0, float y1) {
  return [=](P p) {
    float t = std::clamp((p.y - y0) / std::max(1e-3f, y1 - y0), 0.0f, 1.0f);
    auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f); };
    return sl::Rgba8{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
  };
}
inline sl::Rgba8 Shade(sl::Rgba8 c, float f) {
  // Factors above 1 brighten and are clamped: 200 * 1.4 = 280 becomes 255. Alpha is kept.
  auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

class Painter {
 public:
  explicit Painter(sl::Bitmap& target) : img_(target) {}
  // Pixel coverage from the distance at the pixel centre (one-pixel ramp).
  void Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < img_.height(); ++y)
      for (int x = 0; x < img_.width(); ++x) {
        P p{x + 0.5f, y + 0.5f};
        // A centre right on the edge gets half coverage; half a pixel further in gives 1, half a
        // pixel out gives 0.
        float cov = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
        if (cov <= 0) continue;
        sl::Rgba8 c = paint(p);
        c.a = static_cast<std::uint8_t>(c.a * cov + 0.5f);
        img_.Blend(x, y, c);
      }
  }
  void Fill(const Shape& shape, sl::Rgba8 c) { Fill(shape, Solid(c)); }

 private:
  // Held by reference, so the bitmap must outlive the painter.
  sl::Bitmap& img_;
};

}  // namespace spritegen
