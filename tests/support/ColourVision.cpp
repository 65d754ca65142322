/*
 * Simulation decodes the channels to linear light, multiplies them by the matrix of the viewer's
 * vision and encodes the result again; the bitmap overload sends each pixel through the colour
 * overload. ColourDistance knows nothing of vision, so a caller simulates both colours first to
 * learn how far apart a given viewer sees them.
 */
#include "support/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace sl::test {
namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
  // Negative weights in the matrices push channels out of range: pure green under kProtan gives
  // red 1.052583, cut to 1 here.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Each row sums to 1 within rounding, so greys and white pass through unchanged.
constexpr float kProtan[3][3] = {
    {0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}};
constexpr float kDeutan[3][3] = {
    {0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}};

Vector3 Lab(Color c) {
  float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  // The divisors scale white to about x = y = z = 1, giving L 100 and a and b near 0.
  float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

const char* VisionName(Vision v) {
  switch (v) {
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    default: return "normal";
  }
}

Color Simulate(Color c, Vision v) {
  if (v == Vision::Normal) return c;
  const auto& m = v == Vision::Protanopia ? kProtan : kDeutan;
  float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  float out[3];
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), c.a};
}

Bitmap Simulate(const Bitmap& image, Vision v) {
  Bitmap out = image;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      Rgba8 p = image.At(x, y);
      Color c = Simulate(Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1}, v);
      auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
      // Alpha comes from the source pixel, as the simulation ran on an opaque colour.
      out.Set(x, y, {byte(c.r), byte(c.g), byte(c.b), p.a});
    }
  return out;
}

float ColourDistance(Color a, Color b) {
  Vector3 d = Lab(a) - Lab(b);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace sl::test
