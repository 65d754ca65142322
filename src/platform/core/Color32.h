// 8-bit RGBA colour, as vertices and pixel buffers carry it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace sl {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  // Each channel clamped to 0..1, times 255, rounded to nearest, ties to even.
  static Color32 From(Color c) {
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
  }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  static constexpr Color32 White() { return {255, 255, 255, 255}; }
};

}  // namespace sl
