// Geometry a widget hands to the renderer: vertices in the widget's local
// space (its rectangle transform), triangles, and the texture each run of
// triangles is drawn with.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Math.h"

namespace sl {

class Texture;

struct UIVertex {
  Vector3 position;  // local space of the widget
  Color32 color = Color32::White();
  Vector2 uv;
};

class UIMesh {
 public:
  // A run of triangles that share one texture (none: plain white).
  struct Batch {
    std::shared_ptr<const Texture> texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };

  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<Batch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
  bool empty() const { return indices.empty(); }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // Later triangles use `texture` (a new batch only when it differs).
  void SetTexture(std::shared_ptr<const Texture> texture);

  std::uint32_t AddVertex(Vector3 position, Color32 color, Vector2 uv);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A quad of corners lower-left, upper-left, upper-right, lower-right.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
};

}  // namespace sl
