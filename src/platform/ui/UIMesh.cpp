/*
 * Collects a widget's triangles and splits the index list into runs by texture. Each batch starts
 * at the end of the index list, so indices have to go in through AddTriangle, which keeps the last
 * batch's count in step.
 */
#include "platform/ui/UIMesh.h"

#include "platform/image/Texture.h"

namespace sl {

void UIMesh::SetTexture(std::shared_ptr<const Texture> texture) {
  if (!batches.empty() && batches.back().texture == texture) return;
  // A batch without triangles is given the new texture rather than left behind empty.
  if (!batches.empty() && batches.back().indexCount == 0) {
    batches.back().texture = std::move(texture);
    return;
  }
  batches.push_back({std::move(texture), static_cast<std::uint32_t>(indices.size()), 0});
}

std::uint32_t UIMesh::AddVertex(Vector3 position, Color32 color, Vector2 uv) {
  vertices.push_back({position, color, uv});
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UIMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Triangles added before any SetTexture get a batch without a texture.
  if (batches.empty()) batches.push_back({nullptr, static_cast<std::uint32_t>(indices.size()), 0});
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
  batches.back().indexCount += 3;
}

void UIMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
  std::uint32_t v0 = AddVertex({min.x, min.y, 0}, color, {uvMin.x, uvMin.y});
  std::uint32_t v1 = AddVertex({min.x, max.y, 0}, color, {uvMin.x, uvMax.y});
  std::uint32_t v2 = AddVertex({max.x, max.y, 0}, color, {uvMax.x, uvMax.y});
  std::uint32_t v3 = AddVertex({max.x, min.y, 0}, color, {uvMax.x, uvMin.y});
  // The two triangles share the diagonal v0 to v2.
  AddTriangle(v0, v1, v2);
  AddTriangle(v2, v3, v0);
}

}  // namespace sl
