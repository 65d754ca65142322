/*
 * Turns JSON shape descriptions into triangle meshes and shares the results through a cache.
 * FromJson looks for an identical description first and otherwise calls Build, which checks the
 * values, picks the shape function and calls itself for the parts of a composite. Cylinder, Cone,
 * Sphere and Capsule only lay out a (radius, y) profile and leave the triangles to Lathe; Rock
 * reworks a finished Sphere; Box, Plane, Strip and Ring place their own corners. The cache is the
 * only state kept between calls.
 */
#include "platform/render/ProceduralMesh.h"

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/serial/JsonIdentity.h"

namespace sl::mesh {
namespace {

// Bounds what one description can ask for: a sphere of 128 segments and 128 rings is 128 * (126 *
// 2 + 2) = 32512 triangles.
constexpr int kMaxSegments = 128;

// The minimum keeps the divisions by the count away from zero and the solids closed: 3 sides
// around an axis, 2 rings for a sphere, 1 cell for a flat shape.
int ClampSegments(int n, int minimum) { return std::clamp(n, minimum, kMaxSegments); }

Vector3 OnCircle(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// A closed surface of revolution through (radius, y) profile points,
// flat-shaded. The solids are convex, so a face's outer side is the one away
// from the middle of the axis.
Mesh Lathe(const std::vector<Vector2>& profile, int segments) {
  // The profile needs at least one point, since front() is read at once. Each pair of neighbouring
  // points makes one band: a cylinder's four points give the bottom cap, the wall and the top cap.
  Mesh m;
  float yMin = profile.front().y, yMax = profile.front().y;
  for (const Vector2& p : profile) {
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  const Vector3 middle{0, (yMin + yMax) * 0.5f, 0};
  const float step = 2 * kPi / static_cast<float>(segments);
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    Vector2 p0 = profile[r], p1 = profile[r + 1];
    // v follows the point's index, not the distance along the profile, so a cylinder's caps and
    // wall each take a third of the texture whatever its height.
    float v0 = static_cast<float>(r) / static_cast<float>(profile.size() - 1);
    float v1 = static_cast<float>(r + 1) / static_cast<float>(profile.size() - 1);
    for (int s = 0; s < segments; ++s) {
      float a0 = step * static_cast<float>(s), a1 = step * static_cast<float>(s + 1);
      float u0 = static_cast<float>(s) / static_cast<float>(segments);
      float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
      Vector3 b0 = OnCircle(p0.x, a0, p0.y), b1 = OnCircle(p0.x, a1, p0.y);
      Vector3 t0 = OnCircle(p1.x, a0, p1.y), t1 = OnCircle(p1.x, a1, p1.y);
      // A point on the axis puts b0 and b1 (or t0 and t1 below) in the same place, so one half of
      // the quad would have no area; such a band gets a single triangle per segment.
      if (p0.x <= 0) {
        m.AddTriangle(b0, t0, t1, (b0 + t0 + t1) * (1.0f / 3) - middle, {u0, v0}, {u0, v1}, {u1, v1});
      } else if (p1.x <= 0) {
        m.AddTriangle(b0, b1, t0, (b0 + b1 + t0) * (1.0f / 3) - middle, {u0, v0}, {u1, v0}, {u0, v1});
      } else {
        // The direction from the middle to the face's centre tells AddTriangle which side is out.
        // On a cylinder's wall the heights cancel and it points straight away from the axis.
        Vector3 outward = (b0 + b1 + t0 + t1) * 0.25f - middle;
        m.AddTriangle(b0, b1, t1, outward, {u0, v0}, {u1, v0}, {u1, v1});
        m.AddTriangle(b0, t1, t0, outward, {u0, v0}, {u1, v1}, {u0, v1});
      }
    }
  }
  return m;
}

}  // namespace

Mesh Box(Vector3 size) {
  Mesh m;
  Vector3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n;
      n[axis] = sign;
      // The other two axes in cyclic order: for the y faces (axis 1) u is z and v is x. With size
      // (2, 4, 6) the +x face has its corners at (1, ±2, ±3).
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      auto corner = [&](float su, float sv) {
        Vector3 p;
        p[axis] = sign * h[axis];
        p[u] = su * h[u];
        p[v] = sv * h[v];
        return p;
      };
      m.AddQuad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
    }
  }
  return m;
}

Mesh Cylinder(float radius, float height, int segments) {
  float h = height * 0.5f;
  return Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, ClampSegments(segments, 3));
}

Mesh Cone(float radius, float height, int segments, float topRadius) {
  float h = height * 0.5f;
  // A cut cone needs a fourth point to close its top with a cap. At zero or below, the wall runs
  // to the apex instead and there is no cap to build.
  if (topRadius > 0) return Lathe({{0, -h}, {radius, -h}, {topRadius, h}, {0, h}}, ClampSegments(segments, 3));
  return Lathe({{0, -h}, {radius, -h}, {0, h}}, ClampSegments(segments, 3));
}

Mesh Sphere(float radius, int segments, int rings) {
  rings = ClampSegments(rings, 2);
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {
    float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
    // The two poles get a radius of exactly 0, because the cosine of a rounded pi / 2 is not quite
    // zero and Lathe tells a pole by its radius.
    profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
  }
  return Lathe(profile, ClampSegments(segments, 3));
}

Mesh Capsule(float radius, float height, int segments) {
  // Half the length of the straight wall. Radius 0.5 and height 2 give 0.5, so the profile runs
  // from y = -1 to 1; a height below twice the radius gives 0, and the caps alone set the length.
  float half = std::max(0.0f, height * 0.5f - radius);
  const int capRings = 3;
  std::vector<Vector2> profile{{0, -half - radius}};
  // The lower cap ends on the full radius at -half and the upper one starts on it at +half. The
  // band between those two points is the straight wall.
  for (int i = 1; i <= capRings; ++i) {
    float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / capRings;
    profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
  }
  for (int i = 0; i < capRings; ++i) {
    float a = kPi / 2 * static_cast<float>(i) / capRings;
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
  }
  profile.push_back({0, half + radius});
  return Lathe(profile, ClampSegments(segments, 3));
}

Mesh Plane(float width, float length, int cells) {
  cells = ClampSegments(cells, 1);
  Mesh m;
  float w = width / cells, l = length / cells;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      float x0 = -width / 2 + w * i, z0 = -length / 2 + l * j;
      m.AddQuad({x0, 0, z0}, {x0 + w, 0, z0}, {x0 + w, 0, z0 + l}, {x0, 0, z0 + l}, {0, 1, 0});
    }
  return m;
}

Mesh Strip(float width, float length, int segments) {
  segments = ClampSegments(segments, 1);
  Mesh m;
  float h = width * 0.5f;
  // Shared vertices: a strip stretches as a whole, its texture along v.
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    // Row i holds vertex 2i at -x and 2i + 1 at +x; the index loop below relies on this order.
    m.AddVertex({-h, 0, length * t}, {0, 1, 0}, {0, t});
    m.AddVertex({h, 0, length * t}, {0, 1, 0}, {1, t});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    // a and b are the near left and right corners, d and c the far ones. One segment gives the
    // indices 0, 2, 3, 0, 3, 1.
    std::uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
    // Cross((h,0,0), (h,0,dz)) points down with x then z; go the other way round.
    m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
  }
  return m;
}

Mesh Ring(float innerRadius, float outerRadius, int segments) {
  segments = ClampSegments(segments, 3);
  Mesh m;
  const float step = 2 * kPi / static_cast<float>(segments);
  for (int s = 0; s < segments; ++s) {
    float a0 = step * static_cast<float>(s), a1 = step * static_cast<float>(s + 1);
    m.AddQuad(OnCircle(innerRadius, a0, 0), OnCircle(outerRadius, a0, 0), OnCircle(outerRadius, a1, 0),
              OnCircle(innerRadius, a1, 0), {0, 1, 0});
  }
  return m;
}

Mesh Rock(float radius, int segments, float roughness, unsigned seed) {
  Mesh m = Sphere(radius, segments, std::max(2, segments / 2));
  // Same corner, same push: hash the rounded position with the seed.
  auto push = [&](Vector3 p) {
    // Rounding to thousandths hides small float differences between copies of a corner, such as
    // the last segment's angle of 2 pi against the first one's 0. Without it the copies could hash
    // apart and the surface would split. Negative values wrap to unsigned, so the products below
    // are well defined.
    auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000)));
    };
    std::uint32_t h = seed * 2654435761u ^ q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits become a factor from 1 - roughness to 1 + roughness: at 0.25, a hash part of
    // 0 gives 0.75 and 65535 gives 1.25. Below, y is also flattened to three quarters.
    float f = 1.0f + roughness * ((static_cast<float>(h & 0xffff) / 65535.0f) * 2 - 1);
    return Vector3{p.x * f, p.y * f * 0.75f, p.z * f};
  };
  Mesh out;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = push(m.positions[m.indices[i]]), b = push(m.positions[m.indices[i + 1]]),
            c = push(m.positions[m.indices[i + 2]]);
    // The triangles are built anew because moved corners tilt the faces. The sphere is centred on
    // the origin, so a face's own centre serves as its outward direction.
    out.AddTriangle(a, b, c, (a + b + c) * (1.0f / 3));
  }
  return out;
}

namespace {

// Build has already refused a wrong type for the keys read through Num and Int, so there the
// fallback stands for an absent key.
float Num(const Json& desc, const char* key, float fallback) {
  auto it = desc.find(key);
  return it != desc.end() && it->is_number() ? it->get<float>() : fallback;
}
int Int(const Json& desc, const char* key, int fallback) {
  auto it = desc.find(key);
  return it != desc.end() && it->is_number() ? it->get<int>() : fallback;
}

// `where` is the path of this description within the whole, empty at the top, and starts each
// error, as in "/parts/2/radius: expected a number". On failure `out` may hold some of the parts;
// FromJson then drops it.
bool Build(const Json& desc, const std::string& where, Mesh& out, std::string& error) {
  if (!desc.is_object() || !desc.contains("shape") || !desc["shape"].is_string()) {
    error = where + ": a mesh needs a \"shape\"";
    return false;
  }
  // Checked whatever the shape, so a text "height" is an error even on a Box, which does not read
  // it.
  for (const char* key : {"radius", "height", "width", "length", "innerRadius", "outerRadius", "topRadius",
                          "roughness", "segments", "rings", "cells", "seed"}) {
    if (desc.contains(key) && !desc[key].is_number()) {
      error = where + "/" + key + ": expected a number";
      return false;
    }
  }
  std::string shape = desc["shape"].get<std::string>();
  float radius = Num(desc, "radius", 0.5f);
  int segments = Int(desc, "segments", 8);
  if (shape == "Box") {
    Vector3 size{1, 1, 1};
    if (desc.contains("size") && !ReadVector3(desc["size"], size)) {
      error = where + "/size: expected [x, y, z]";
      return false;
    }
    out = Box(size);
  } else if (shape == "Cylinder") {
    out = Cylinder(radius, Num(desc, "height", 1), segments);
  } else if (shape == "Cone") {
    out = Cone(radius, Num(desc, "height", 1), segments, Num(desc, "topRadius", 0));
  } else if (shape == "Sphere") {
    out = Sphere(radius, segments, Int(desc, "rings", std::max(2, segments / 2)));
  } else if (shape == "Capsule") {
    out = Capsule(radius, Num(desc, "height", 2), segments);
  } else if (shape == "Plane") {
    out = Plane(Num(desc, "width", 1), Num(desc, "length", 1), Int(desc, "cells", 1));
  } else if (shape == "Strip") {
    out = Strip(Num(desc, "width", 1), Num(desc, "length", 1), segments);
  } else if (shape == "Ring") {
    out = Ring(Num(desc, "innerRadius", 0.9f), Num(desc, "outerRadius", 1), Int(desc, "segments", 48));
  } else if (shape == "Rock") {
    out = Rock(radius, segments, Num(desc, "roughness", 0.25f), static_cast<unsigned>(Int(desc, "seed", 1)));
  } else if (shape == "Composite") {
    if (!desc.contains("parts") || !desc["parts"].is_array()) {
      error = where + "/parts: a composite needs a list of parts";
      return false;
    }
    out = Mesh{};
    const Json& parts = desc["parts"];
    for (std::size_t i = 0; i < parts.size(); ++i) {
      std::string at = where + "/parts/" + std::to_string(i);
      Mesh part;
      if (!Build(parts[i], at, part, error)) return false;
      Vector3 pos, rot, scale{1, 1, 1};
      Color color = Color::White();
      const Json& p = parts[i];
      if ((p.contains("position") && !ReadVector3(p["position"], pos)) ||
          (p.contains("rotation") && !ReadVector3(p["rotation"], rot)) ||
          (p.contains("scale") && !ReadVector3(p["scale"], scale)) ||
          (p.contains("color") && !ReadColor(p["color"], color))) {
        error = at + ": position, rotation and scale take [x, y, z], color [r, g, b(, a)]";
        return false;
      }
      // Three cases reach Append: 1 for true, 0 for a key with another value, and -1 when the part
      // says nothing about a team.
      float team = p.contains("team") ? (p["team"].is_boolean() && p["team"].get<bool>() ? 1.0f : 0.0f) : -1.0f;
      if (p.contains("owner") && (!p["owner"].is_number_integer() || p["owner"].get<int>() < 0 ||
                                  p["owner"].get<int>() > 127)) {
        error = at + "/owner: expected a colour index";
        return false;
      }
      // Taken before Append, so it is the index of this part's first vertex, which MarkOwner needs
      // afterwards.
      std::size_t first = out.positions.size();
      out.Append(part, Matrix4x4::TRS(pos, Quaternion::Euler(rot), scale), color, team);
      // A part only one owner shows (an owner's badge).
      if (p.contains("owner")) out.MarkOwner(first, p["owner"].get<int>());
    }
  } else {
    error = where + "/shape: unknown shape \"" + shape + "\"";
    return false;
  }
  // A single shape may carry a colour and team flag of its own.
  if (shape != "Composite") {
    // A composite is left out because this loop would overwrite the tints and team weights its
    // parts were given.
    Color color = Color::White();
    if (desc.contains("color") && !ReadColor(desc["color"], color)) {
      error = where + "/color: expected [r, g, b] or [r, g, b, a]";
      return false;
    }
    bool team = desc.contains("team") && desc["team"].is_boolean() && desc["team"].get<bool>();
    for (std::size_t i = 0; i < out.colors.size(); ++i) {
      out.colors[i] = color;
      out.teamWeights[i] = team ? 1.0f : 0.0f;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<const Mesh> FromJson(const Json& desc, std::string& error) {
  // Hundreds of pooled units share a handful of descriptions.
  struct Made {
    // A full copy, since equal hashes do not prove equal descriptions and the caller's own may be
    // gone by the next lookup.
    Json desc;
    std::shared_ptr<const Mesh> mesh;
  };
  static std::mutex lock;
  static std::unordered_multimap<std::size_t, Made> cache;
  const std::size_t key = JsonIdentityHash(desc);
  // Held while building too, so two threads asking for the same new description make one mesh
  // between them.
  std::lock_guard<std::mutex> guard(lock);
  for (auto [it, end] = cache.equal_range(key); it != end; ++it)
    if (JsonIdentical(it->second.desc, desc)) return it->second.mesh;
  Mesh m;
  // Failures are not cached: a wrong description is built again on the next call and sets `error`
  // again.
  if (!Build(desc, "", m, error)) return nullptr;
  auto shared = std::make_shared<const Mesh>(std::move(m));
  cache.emplace(key, Made{desc, shared});
  return shared;
}

}  // namespace sl::mesh
