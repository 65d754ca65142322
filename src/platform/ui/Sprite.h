// A sprite: a named rectangle of an atlas page, with its texture
// coordinates and nine-slice borders.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace sl {

class Texture;

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect pixelRect;   // in the page, pixels, y from the bottom
  Rect uv;          // outer texture coordinates (normalised, v from the bottom)
  Vector4 border;   // nine-slice borders in pixels: left, bottom, right, top
  Vector2 pivot{0.5f, 0.5f};

  Vector2 size() const { return {pixelRect.width, pixelRect.height}; }
  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace sl
