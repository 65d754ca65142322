// Triangle meshes as the renderer draws them. Every triangle (a, b, c) is
// wound so that Cross(b - a, c - a) points out of the surface. Vertex
// colours tint the material's colour; the team weight says how much the
// colour index of a "_Index" shader replaces the vertex colour (0 none, 1 all).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<float> teamWeights;
  // Parts drawn for one owner only: the "_Index" a vertex belongs to, -1 for
  // every owner. Shorter than the vertex list (empty for most meshes): the
  // vertices beyond its end belong to every owner.
  std::vector<std::int8_t> owners;
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  bool empty() const { return indices.empty(); }
  // Whether the vertex is drawn for a renderer whose "_Index" is `owner`.
  bool ShownFor(std::uint32_t vertex, int owner) const {
    return vertex >= owners.size() || owners[vertex] < 0 || owners[vertex] == owner;
  }
  // The vertices from `first` on belong to `owner` only.
  void MarkOwner(std::size_t first, int owner);
  // Axis-aligned bounds of the vertices (zero for an empty mesh).
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  // One vertex with every attribute; returns its index.
  std::uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color = Color::White(),
                          float teamWeight = 0);
  // A flat-shaded triangle or quad; `outward` picks the winding (any vector
  // on the outer side of the face will do).
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 ua = {0, 0}, Vector2 ub = {1, 0},
                   Vector2 uc = {0, 1});
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);
  // Appends `other` moved by `transform`, its colours multiplied by `tint`
  // and its team weights replaced when `teamWeight` >= 0.
  void Append(const Mesh& other, const Matrix4x4& transform, Color tint = Color::White(), float teamWeight = -1);
};

}  // namespace sl
