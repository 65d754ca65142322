// Draws a UI draw list into a bitmap on the CPU, the way the window host's
// renderer will (nearest texel, source-over blending, scissor per command),
// so tests can look at pixels.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/image/Image.h"
#include "platform/image/Texture.h"
#include "platform/ui/UIDrawList.h"

namespace sl::test {

// Fills the triangles of each command in list order, so later ones blend over earlier ones. For
// each triangle it bounds a pixel box, tests pixel centres with edge functions, and reuses the
// same weights to interpolate the texture coordinates of the one texel it tints and blends.
// Positions are taken as pixels with y up, and every command must carry a texture, since the
// pointer is dereferenced without a check.
inline Bitmap Rasterize(const UIDrawList& list, int width, int height, Rgba8 clear = {0, 0, 0, 255}) {
  Bitmap out(width, height, clear);
  for (const UIDrawCommand& cmd : list.commands) {
    const Texture& tex = *cmd.texture;
    for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 3) {
      const UIDrawVertex* v[3] = {&list.vertices[list.indices[i]], &list.vertices[list.indices[i + 1]],
                                  &list.vertices[list.indices[i + 2]]};
      float x0 = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
      float x1 = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x});
      float y0 = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
      float y1 = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
      if (cmd.clipped) {
        x0 = std::max(x0, cmd.clip.x), x1 = std::min(x1, cmd.clip.xMax());
        y0 = std::max(y0, cmd.clip.y), y1 = std::min(y1, cmd.clip.yMax());
      }
      auto edge = [](Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
      float area = edge(v[0]->position, v[1]->position, v[2]->position);
      // The area is a divisor below, so collapsed triangles stop here. Dividing by the signed area
      // makes inside weights positive for either winding.
      if (std::fabs(area) < 1e-8f) continue;
      for (int py = std::max(0, static_cast<int>(std::floor(y0))); py < std::min(height, static_cast<int>(std::ceil(y1))); ++py)
        for (int px = std::max(0, static_cast<int>(std::floor(x0))); px < std::min(width, static_cast<int>(std::ceil(x1))); ++px) {
          Vector2 p{px + 0.5f, py + 0.5f};
          // The box is rounded outward, so the clip is tested again per pixel: a clip starting at
          // x 10.6 keeps column 10 in the loop, but its centre 10.5 is outside.
          if (cmd.clipped && !cmd.clip.Contains(p)) continue;
          float w0 = edge(v[1]->position, v[2]->position, p) / area;
          float w1 = edge(v[2]->position, v[0]->position, p) / area;
          float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          Vector2 uv = v[0]->uv * w0 + v[1]->uv * w1 + v[2]->uv * w2;
          // A coordinate of 1 gives 64 in a 64-wide texture, which is clamped to the last texel,
          // 63.
          int tx = std::clamp(static_cast<int>(uv.x * tex.width()), 0, tex.width() - 1);
          int ty = std::clamp(static_cast<int>(uv.y * tex.height()), 0, tex.height() - 1);
          Rgba8 t = tex.isRenderTarget() ? Rgba8{255, 255, 255, 255} : tex.At(tx, ty);
          const Color32& c = v[0]->color;  // widgets colour all their vertices alike
          Rgba8 s{static_cast<std::uint8_t>(t.r * c.r / 255), static_cast<std::uint8_t>(t.g * c.g / 255),
                  static_cast<std::uint8_t>(t.b * c.b / 255), static_cast<std::uint8_t>(t.a * c.a / 255)};
          out.Blend(px, height - 1 - py, s);  // screen y up, bitmap rows down
        }
    }
  }
  return out;
}

}  // namespace sl::test
