/*
 * Flattens the visible widgets into one list of screen-space vertices, indices and draw commands.
 * Build takes the collected items in order, lets each graphic fill a mesh, and hands it to Append,
 * which projects it and joins it to the previous command where possible. A hook in the draw phase
 * refreshes the shared list while per-frame building is on; when it is off, Current returns the
 * last list until a reset empties it.
 */
#include "platform/ui/UIDrawList.h"

#include "platform/engine/Engine.h"
#include "platform/image/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDrawOrder.h"

namespace sl {
namespace {

struct FrameList {
  bool eachFrame = false;
  UIDrawList list;
};

FrameList& F() {
  static FrameList f;
  return f;
}

// The constant exists for its initialiser, which registers the hook at startup.
[[maybe_unused]] static const int kDrawHook = Engine::AddHook(FramePhase::Draw, [] {
  if (F().eachFrame) F().list = UIDrawList::Build();
});
// The list holds textures and widget pointers of the old scene.
SL_ON_ENGINE_RESET([] { F().list.Clear(); });

}  // namespace

void UIDrawList::SetBuildEachFrame(bool enabled) { F().eachFrame = enabled; }
const UIDrawList& UIDrawList::Current() { return F().list; }

void UIDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  sources.clear();
}

void UIDrawList::Append(const Graphic& g, const UIMesh& mesh, bool clipped, Rect clip) {
  Canvas* canvas = g.canvas();
  Matrix4x4 m = g.transform()->localToWorldMatrix();
  // Mesh indices start at zero for each widget. After 8 existing vertices, index 2 must become 10.
  auto base = static_cast<std::uint32_t>(vertices.size());
  for (const UIVertex& v : mesh.vertices) {
    Vector3 w = m.MultiplyPoint3x4(v.position);
    Vector2 s = canvas ? canvas->WorldToScreen(w) : Vector2{w.x, w.y};
    vertices.push_back({s, v.uv, v.color});
  }
  for (const UIMesh::Batch& b : mesh.batches) {
    if (b.indexCount == 0) continue;
    // The white texture lets plain coloured batches share the textured path and merge with each
    // other.
    std::shared_ptr<const Texture> tex = b.texture ? b.texture : Texture::White();
    // Only the last command is considered, as joining an earlier one would change the painting
    // order.
    bool merge = !commands.empty() && commands.back().texture == tex && commands.back().clipped == clipped &&
                 (!clipped || commands.back().clip == clip) &&
                 commands.back().firstIndex + commands.back().indexCount == indices.size();
    if (!merge) commands.push_back({tex, clipped, clip, static_cast<std::uint32_t>(indices.size()), 0});
    for (std::uint32_t i = 0; i < b.indexCount; ++i) indices.push_back(base + mesh.indices[b.firstIndex + i]);
    commands.back().indexCount += b.indexCount;
  }
  sources.push_back(&g);
}

UIDrawList UIDrawList::Build() {
  UIDrawList list;
  UIMesh mesh;
  for (const UIDrawItem& item : CollectUIDrawItems()) {
    Graphic* g = item.graphic;
    if (g->drawColor().a <= 0) continue;  // invisible, though it may still take hits
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
    // Text is rasterised at the density it lands on screen.
    auto corners = g->ScreenCorners();
    Rect r = g->rectTransform()->rect();
    // Pixels along one edge over its local length: 150 pixels for a width of 100 gives 1.5. Height
    // is the fallback, then the canvas scale.
    float ppu = r.width > 0 ? Vector2::Distance(corners[1], corners[2]) / r.width : 0;
    if (ppu <= 0 && r.height > 0) ppu = Vector2::Distance(corners[0], corners[1]) / r.height;
    if (ppu <= 0) {
      Canvas* c = g->canvas();
      ppu = c ? c->scaleFactor() : 1.0f;
    }
    // One mesh serves all items, so each graphic must clear it before filling.
    g->PopulateMesh(mesh, MeshContext{ppu});
    if (mesh.empty()) continue;
    list.Append(*g, mesh, item.clipped, item.clip);
  }
  return list;
}

}  // namespace sl
