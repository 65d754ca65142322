// The UI canvases, drawn over the battlefield in screen pixels.
#include <epoxy/gl.h>

#include <cmath>

#include "platform/host/sdl/GlRenderer.h"
#include "platform/image/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDrawOrder.h"
#include "platform/ui/UIMesh.h"

namespace sl {

void GlRenderer::DrawUI(int width, int height) {
  Canvas::RefreshAll();
  std::vector<UIDrawItem> items = CollectUIDrawItems();
  if (items.empty()) return;
  Matrix4x4 screen = Matrix4x4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);

  Batch batch;
  batch.lit = false;
  bool clipped = false;
  Rect clip;
  auto flush = [&] {
    if (clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(std::max(0.0f, clip.width)),
                static_cast<int>(std::max(0.0f, clip.height)));
    }
    Flush(batch, screen);
    glDisable(GL_SCISSOR_TEST);
    batch.vertices.clear();
    batch.indices.clear();
  };

  UIMesh mesh;
  for (const UIDrawItem& item : items) {
    Graphic* g = item.graphic;
    Canvas* canvas = item.group;
    if (!g || !canvas) continue;
    if (item.clipped != clipped || (item.clipped && !(item.clip == clip))) {
      flush();
      clipped = item.clipped;
      clip = item.clip;
    }
    mesh.Clear();
    MeshContext ctx;
    Vector3 s = g->transform()->lossyScale();
    ctx.pixelsPerUnit = canvas->scaleFactor() * std::max(std::fabs(s.x), std::fabs(s.y));
    g->PopulateMesh(mesh, ctx);
    if (mesh.empty()) continue;
    Matrix4x4 toWorld = g->transform()->localToWorldMatrix();
    std::vector<Vector2> screenPos(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
      screenPos[i] = canvas->WorldToScreen(toWorld.MultiplyPoint3x4(mesh.vertices[i].position));
    std::vector<UIMesh::Batch> runs = mesh.batches;
    if (runs.empty()) runs.push_back({nullptr, 0, static_cast<std::uint32_t>(mesh.indices.size())});
    for (const UIMesh::Batch& run : runs) {
      unsigned tex = run.texture ? TextureFor(*run.texture) : 0;
      if (tex != batch.texture && !batch.indices.empty()) flush();
      batch.texture = tex;
      auto base = static_cast<std::uint32_t>(batch.vertices.size());
      // Copy only the vertices this run uses, renumbered.
      std::vector<std::int64_t> remap(mesh.vertices.size(), -1);
      for (std::uint32_t k = run.firstIndex; k < run.firstIndex + run.indexCount; ++k) {
        std::uint32_t vi = mesh.indices[k];
        if (remap[vi] < 0) {
          remap[vi] = static_cast<std::int64_t>(batch.vertices.size() - base);
          const UIVertex& v = mesh.vertices[vi];
          batch.vertices.push_back({screenPos[vi].x, screenPos[vi].y, 0, 0, 0, 1, v.uv.x, v.uv.y, v.color.r / 255.0f,
                                    v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f});
        }
        batch.indices.push_back(base + static_cast<std::uint32_t>(remap[vi]));
      }
    }
  }
  flush();
  glEnable(GL_DEPTH_TEST);
}

}  // namespace sl
