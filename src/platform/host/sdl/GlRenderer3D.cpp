// The battlefield: each camera's meshes, strips, lines, trails and particles.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/host/sdl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/StripRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {
namespace {

// The comparison order is the draw order, because BuildCameraPass walks its map by it and false
// sorts before true: a lit mesh (additive 0, soft 0) comes before a soft particle (0, 1), and that
// before a trail (1, 0). Lit and texture come last and only keep unlike geometry apart.
struct BatchKey {
  bool lit;
  bool additive;
  bool soft;
  unsigned texture;
  bool operator<(const BatchKey& o) const {
    return std::tie(additive, soft, lit, texture) < std::tie(o.additive, o.soft, o.lit, o.texture);
  }
};

// The colour a vertex ends up with: vertex colour x material colour, with the
// owner colour blended in by the vertex's team weight on team shaders.
Color Shade(const Renderer& r, const Material& m, Color vertex, float teamWeight) {
  Color base = r.GetColor("_Color");
  // A road always shows whose it is; its texture's pattern stays visible.
  if (m.shader == ShaderKind::Road) teamWeight = std::max(teamWeight, 0.6f);
  Color c{vertex.r * base.r, vertex.g * base.g, vertex.b * base.b, vertex.a * base.a};
  // The owner colour takes the place of the material colour, not of the vertex colour, so shading
  // stored in the vertices survives the blend. Alpha is kept, so an owner never changes opacity. A
  // road with weight 0.2 blends at 0.6, one with 0.9 at 0.9.
  if ((m.shader == ShaderKind::Team || m.shader == ShaderKind::Road) && teamWeight > 0) {
    Color team = TeamColor(r.GetInt("_Index", 0));
    c = Color::Lerp(c, {team.r * vertex.r, team.g * vertex.g, team.b * vertex.b, c.a}, Clamp01(teamWeight));
  }
  return c;
}

// Vertices go to world space here, on the CPU, so renderers with different transforms can share
// one batch and one view matrix.
void AppendMesh(GlRenderer::Batch& b, const Mesh& mesh, const Matrix4x4& model, const Renderer& r,
                const Material& m) {
  // Taken before anything is appended: the mesh's indices count from its own first vertex, so with
  // 100 vertices already in the batch index 3 becomes 103.
  auto base = static_cast<std::uint32_t>(b.vertices.size());
  Vector4 st = m.shader == ShaderKind::Road ? r.GetVector("_MainTex_ST", {1, 1, 0, 0}) : Vector4{1, 1, 0, 0};
  // The positions set the vertex count; a shorter or empty attribute array falls back per vertex
  // to an up normal, zero uv, white or no team weight.
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    Vector3 p = model.MultiplyPoint3x4(mesh.positions[i]);
    Vector3 n = i < mesh.normals.size() ? model.MultiplyVector(mesh.normals[i]).Normalized() : Vector3::Up();
    Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
    Color vc = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    float tw = i < mesh.teamWeights.size() ? mesh.teamWeights[i] : 0.0f;
    Color c = Shade(r, m, vc, tw);
    b.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, uv.x * st.x + st.z, uv.y * st.y + st.w, c.r, c.g, c.b, c.a});
  }
  if (mesh.owners.empty()) {
    for (std::uint32_t idx : mesh.indices) b.indices.push_back(base + idx);
    return;
  }
  // Parts of other owners are left out.
  int owner = r.GetInt("_Index", 0);
  // The first corner decides for the whole triangle, so one triangle must not mix owners. Vertices
  // of parts left out stay in the batch unreferenced, which keeps the other indices valid.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    if (mesh.ShownFor(mesh.indices[i], owner))
      for (std::size_t k = 0; k < 3; ++k) b.indices.push_back(base + mesh.indices[i + k]);
}

// A ribbon through `points` facing the camera, for lines and trails.
void AppendRibbon(GlRenderer::Batch& b, const std::vector<Vector3>& points, const std::vector<float>& widths,
                  const std::vector<Color>& colors, Vector3 viewDir) {
  // One point has no direction, and would make the division for v below 0 / 0. Widths and colours
  // must hold an entry for each point.
  if (points.size() < 2) return;
  auto base = static_cast<std::uint32_t>(b.vertices.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The last point has no next one and reuses the direction of the segment before it.
    Vector3 along = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
    Vector3 side = Vector3::Cross(along, viewDir).Normalized() * (widths[i] * 0.5f);
    float v = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    const Color& c = colors[i];
    Vector3 l = points[i] - side, rr = points[i] + side;
    b.vertices.push_back({l.x, l.y, l.z, 0, 1, 0, 0, v, c.r, c.g, c.b, c.a});
    b.vertices.push_back({rr.x, rr.y, rr.z, 0, 1, 0, 1, v, c.r, c.g, c.b, c.a});
  }
  for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
    // Two vertices per point, left then right: with base 10 and i = 1, a is 12 and the quad
    // becomes 12, 13, 14 and 13, 15, 14, sharing its far edge with the next segment.
    std::uint32_t a = base + 2 * i;
    b.indices.insert(b.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

bool InMask(const Camera& cam, const GameObject* go) { return (cam.cullingMask & (1 << go->layer())) != 0; }

}  // namespace

// Cheap fields and sizes go first; the equal size also keeps memcmp inside both arrays. Bytes are
// compared, so 0.0 and -0.0 count as a change.
bool GlRenderer::Batch::operator==(const Batch& o) const {
  return lit == o.lit && additive == o.additive && soft == o.soft && texture == o.texture &&
         vertices.size() == o.vertices.size() && indices == o.indices &&
         (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

bool GlRenderer::CameraPass::operator==(const CameraPass& o) const {
  return x == o.x && y == o.y && width == o.width && height == o.height && clearColor == o.clearColor &&
         std::memcmp(clear, o.clear, sizeof clear) == 0 && std::memcmp(&viewProj, &o.viewProj, sizeof viewProj) == 0 &&
         batches == o.batches;
}

void GlRenderer::DrawPass(const CameraPass& pass) {
  glViewport(pass.x, pass.y, pass.width, pass.height);
  // glClear ignores the viewport but obeys the scissor box; without it one camera's clear would
  // wipe the whole target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(pass.x, pass.y, pass.width, pass.height);
  if (pass.clearColor) {
    glClearColor(pass.clear[0], pass.clear[1], pass.clear[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the colours already there but drops their depth, so this camera's meshes are not
    // hidden behind an earlier camera's. The clear takes effect only with depth writes on, which
    // DrawUICommands restores when it ends.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  for (const Batch& batch : pass.batches) Flush(batch, pass.viewProj);
}

GlRenderer::CameraPass GlRenderer::BuildCameraPass(const Camera& cam, int width, int height) {
  CameraPass pass;
  Rect px = cam.pixelRect();
  pass.x = static_cast<int>(px.x);
  pass.y = static_cast<int>(px.y);
  pass.width = static_cast<int>(px.width);
  pass.height = static_cast<int>(px.height);
  pass.clearColor = cam.clearColor;
  pass.clear[0] = cam.backgroundColor.r;
  pass.clear[1] = cam.backgroundColor.g;
  pass.clear[2] = cam.backgroundColor.b;
  (void)width;
  (void)height;
  // A camera that sees only the UI layer has nothing else to draw: the
  // canvases are drawn by the UI pass.
  if (cam.cullingMask == (1 << 5)) return pass;
  Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  pass.viewProj = viewProj;
  Vector3 viewDir = cam.transform()->forward();
  Vector3 camRight = cam.transform()->right(), camUp = cam.transform()->up();

  std::map<BatchKey, Batch> batches;
  auto batchFor = [&](bool lit, bool additive, bool soft, unsigned tex) -> Batch& {
    // The key's braces follow its field order, not its comparison order. A first lookup creates an
    // empty batch, which stays in the pass even if nothing is appended.
    Batch& b = batches[{lit, additive, soft, tex}];
    b.lit = lit;
    b.additive = additive;
    b.soft = soft;
    b.texture = tex;
    return b;
  };

  Mesh scratch;
  for (Component* c : Scene::Current().ComponentsInOrder()) {
    auto* r = dynamic_cast<Renderer*>(c);
    if (!r || !r->isActiveAndEnabled() || !InMask(cam, r->gameObject())) continue;
    // Only the layer mask and the active state decide this: a renderer outside the camera's view
    // still counts as drawn.
    r->MarkDrawn();  // animators pose only what was drawn
    const Material& m = *r->sharedMaterial();
    unsigned tex = m.texture.empty() ? whiteTexture_ : TextureFor(m.texture);
    bool lit = m.shader == ShaderKind::Lit || m.shader == ShaderKind::Team || m.shader == ShaderKind::Road;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      if (mr->mesh()) AppendMesh(batchFor(lit, false, false, tex), *mr->mesh(), mr->transform()->localToWorldMatrix(), *r, m);
    } else if (auto* sr = dynamic_cast<StripRenderer*>(r)) {
      scratch = Mesh{};
      sr->BuildMesh(scratch);
      AppendMesh(batchFor(lit, false, false, tex), scratch, sr->transform()->localToWorldMatrix(), *r, m);
    } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
      std::vector<Vector3> pts;
      std::vector<float> widths;
      std::vector<Color> colors;
      int n = lr->positionCount();
      Matrix4x4 model = lr->transform()->localToWorldMatrix();
      for (int i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
        pts.push_back(lr->useWorldSpace ? lr->GetPosition(i) : model.MultiplyPoint3x4(lr->GetPosition(i)));
        widths.push_back(lr->WidthAt(t));
        Color lc = lr->ColorAt(t), mc = r->GetColor("_Color");
        colors.push_back({lc.r * mc.r, lc.g * mc.g, lc.b * mc.b, lc.a * mc.a});
      }
      // Closing repeats the first point, so 4 points become 5 with 4 segments; two points would
      // only run back over themselves.
      if (lr->loop && n > 2) {
        pts.push_back(pts.front());
        widths.push_back(widths.front());
        colors.push_back(colors.front());
      }
      AppendRibbon(batchFor(false, false, false, tex), pts, widths, colors, viewDir);
    } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
      const auto& points = tr->points();
      std::vector<Vector3> pts;
      std::vector<float> widths;
      std::vector<Color> colors;
      Color emis = r->GetColor("_EmisColor");
      for (std::size_t i = 0; i < points.size(); ++i) {
        // Runs backwards: the last point gets t = 0 and with it the start width and colour. Three
        // points with widths from 2 to 0 get t = 1, 0.5, 0 and widths 0, 1, 2.
        float t = points.size() > 1 ? 1.0f - static_cast<float>(i) / (points.size() - 1) : 0.0f;
        pts.push_back(points[i].position);
        widths.push_back(tr->startWidth + (tr->endWidth - tr->startWidth) * t);
        Color tint = Color::Lerp(tr->startColor, tr->endColor, t);
        colors.push_back({tint.r * emis.r, tint.g * emis.g, tint.b * emis.b, tint.a * emis.a});
      }
      AppendRibbon(batchFor(false, true, false, tex), pts, widths, colors, viewDir);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      Batch& b = batchFor(false, m.shader == ShaderKind::Trail, true, tex);
      for (const auto& p : ps->particles()) {
        float h = p.size * 0.5f;
        // Offsets along the camera's own axes keep the quad facing it; a size of 2 reaches 1 unit
        // each way from the centre.
        Vector3 rx = camRight * h, uy = camUp * h;
        auto base = static_cast<std::uint32_t>(b.vertices.size());
        const Color& col = p.color;
        auto add = [&](Vector3 q, float u, float v) {
          b.vertices.push_back({q.x, q.y, q.z, 0, 1, 0, u, v, col.r, col.g, col.b, col.a});
        };
        add(p.position - rx - uy, 0, 0);
        add(p.position - rx + uy, 0, 1);
        add(p.position + rx + uy, 1, 1);
        add(p.position + rx - uy, 1, 0);
        b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
    }
  }
  // Opaque first, then blended ones (the map orders additive and soft last).
  pass.batches.reserve(batches.size());
  // Renderers with equal keys were merged, so within a batch the triangles keep the scene's
  // component order.
  for (auto& [key, batch] : batches) pass.batches.push_back(std::move(batch));
  return pass;
}

}  // namespace sl
