/*
 * Builds meshes by appending to parallel vertex arrays and merges one mesh into another under a
 * transform. Vertices are added here through AddVertex, which keeps the attribute arrays equally
 * long, while the owner list may lag behind and is padded when needed.
 */
#include "platform/render/Mesh.h"

namespace sl {

Vector3 Mesh::boundsMin() const {
  if (positions.empty()) return {};
  Vector3 m = positions[0];
  for (const Vector3& p : positions) m = Vector3::Min(m, p);
  return m;
}

Vector3 Mesh::boundsMax() const {
  if (positions.empty()) return {};
  Vector3 m = positions[0];
  for (const Vector3& p : positions) m = Vector3::Max(m, p);
  return m;
}

std::uint32_t Mesh::AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color, float teamWeight) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  colors.push_back(color);
  teamWeights.push_back(teamWeight);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 ua, Vector2 ub, Vector2 uc) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  // The cross product's length is twice the area, so this drops triangles smaller than about 5e-7
  // square units, whose normal would be unreliable.
  if (n.SqrLength() < 1e-12f) return;  // degenerate: nothing to draw
  // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the normal is +z. With `outward` at -z, b and c
  // trade places, and their texture coordinates must go with them.
  if (Vector3::Dot(n, outward) < 0) {
    std::swap(b, c);
    std::swap(ub, uc);
    n = -n;
  }
  n = n.Normalized();
  // Each triangle gets three vertices of its own, because shared ones could not carry a flat
  // normal per face.
  std::uint32_t ia = AddVertex(a, n, ua), ib = AddVertex(b, n, ub), ic = AddVertex(c, n, uc);
  indices.insert(indices.end(), {ia, ib, ic});
}

void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  // The corners must run around the edge in order, since the quad is split along a to c.
  AddTriangle(a, b, c, outward, {0, 0}, {1, 0}, {1, 1});
  AddTriangle(a, c, d, outward, {0, 0}, {1, 1}, {0, 1});
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m, Color tint, float teamWeight) {
  auto base = static_cast<std::uint32_t>(positions.size());
  // Normals go through the inverse transpose, so a squashed part keeps them right.
  Matrix4x4 normalMatrix = m.Inverse();
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    Vector3 n = other.normals[i];
    Vector3 tn{normalMatrix(0, 0) * n.x + normalMatrix(1, 0) * n.y + normalMatrix(2, 0) * n.z,
               normalMatrix(0, 1) * n.x + normalMatrix(1, 1) * n.y + normalMatrix(2, 1) * n.z,
               normalMatrix(0, 2) * n.x + normalMatrix(1, 2) * n.y + normalMatrix(2, 2) * n.z};
    Color c = other.colors[i];
    AddVertex(m.MultiplyPoint3x4(other.positions[i]), tn.Normalized(), other.uvs[i],
              {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a},
              teamWeight >= 0 ? teamWeight : other.teamWeights[i]);
  }
  if (!other.owners.empty()) {
    // Pads up to the first new vertex so the appended owners line up: with 10 vertices and 4
    // owners, entries 4 to 9 become -1.
    owners.resize(base, -1);
    owners.insert(owners.end(), other.owners.begin(), other.owners.end());
  }
  // A mirroring transform turns the winding inside out: swap to keep it outward.
  Vector3 x = m.MultiplyVector({1, 0, 0}), y = m.MultiplyVector({0, 1, 0}), z = m.MultiplyVector({0, 0, 1});
  // The triple product has the sign of the determinant: a scale of (-1, 1, 1) gives -1.
  bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    std::uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
}

void Mesh::MarkOwner(std::size_t first, int owner) {
  owners.resize(positions.size(), -1);
  // Reaches only vertices that exist now, so call it after adding the part.
  for (std::size_t i = first; i < owners.size(); ++i) owners[i] = static_cast<std::int8_t>(owner);
}

}  // namespace sl
