/*
 * Flattens the visible widgets into one vertex array, one index array and a run of draw commands
 * in drawing order. Append converts a single widget's mesh to screen space, AppendList joins a
 * finished list on, and both pass their commands through AddCommand, which merges neighbours where
 * it can. When building each frame is switched on, a hook in the Draw phase keeps a copy of the
 * built list for Current().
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

[[maybe_unused]] static const int kDrawHook = Engine::AddHook(FramePhase::Draw, [] {
  if (!F().eachFrame) return;
  const UIDrawList& built = UIDrawList::Build();
  // Copies the arrays only when the revision differs from the copy already held.
  if (built.revision != F().list.revision) F().list = built;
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
  // Mesh indices count from the mesh's own first vertex, so they are shifted by the vertices
  // already present: with 8 in the list, index 0 becomes 8.
  auto base = static_cast<std::uint32_t>(vertices.size());
  for (const UIVertex& v : mesh.vertices) {
    Vector3 w = m.MultiplyPoint3x4(v.position);
    // Without a canvas, world x and y are taken as screen coordinates.
    Vector2 s = canvas ? canvas->WorldToScreen(w) : Vector2{w.x, w.y};
    vertices.push_back({s, v.uv, v.color});
  }
  for (const UIMesh::Batch& b : mesh.batches) {
    if (b.indexCount == 0) continue;
    const auto first = static_cast<std::uint32_t>(indices.size());
    for (std::uint32_t i = 0; i < b.indexCount; ++i) indices.push_back(base + mesh.indices[b.firstIndex + i]);
    // An untextured batch gets the white texture, so its vertex colours show unchanged.
    AddCommand({b.texture ? b.texture : Texture::White(), clipped, clip, first, b.indexCount});
  }
  sources.push_back(&g);
}

// Looks only at the last command, since merging with an earlier one would change what is drawn on
// top. Texture and clipping must agree and the indices must follow on directly: a command covering
// 0 to 5 takes in one starting at 6. Clip rectangles count only when clipping is on.
void UIDrawList::AddCommand(UIDrawCommand c) {
  bool merge = !commands.empty() && commands.back().texture == c.texture && commands.back().clipped == c.clipped &&
               (!c.clipped || commands.back().clip == c.clip) &&
               commands.back().firstIndex + commands.back().indexCount == c.firstIndex;
  if (merge)
    commands.back().indexCount += c.indexCount;
  else
    commands.push_back(std::move(c));
}

void UIDrawList::AppendList(const UIDrawList& part) { AppendList(part, false, false, {}); }
void UIDrawList::AppendList(const UIDrawList& part, bool clipped, Rect clip) { AppendList(part, true, clipped, clip); }

// With `reclip` set, the given clipping replaces that of each command in the part; otherwise they
// keep their own. `part` must be another list, as its arrays are inserted into this one's.
void UIDrawList::AppendList(const UIDrawList& part, bool reclip, bool clipped, Rect clip) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  auto indexBase = static_cast<std::uint32_t>(indices.size());
  vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
  for (std::uint32_t i : part.indices) indices.push_back(base + i);
  for (UIDrawCommand c : part.commands) {
    if (reclip) {
      c.clipped = clipped;
      c.clip = clip;
    }
    // Shifted before AddCommand, whose test for adjoining indices needs positions in this list.
    c.firstIndex += indexBase;
    AddCommand(std::move(c));
  }
  sources.insert(sources.end(), part.sources.begin(), part.sources.end());
}

// Populates each shown widget's mesh anew. One mesh object serves them all, so each PopulateMesh
// has to clear it first, and Append must copy the data out before the next widget.
UIDrawList UIDrawList::BuildFresh() {
  UIDrawList list;
  UIMesh mesh;
  for (const UIDrawItem& item : CollectUIDrawItems()) {
    if (!ItemShows(item)) continue;
    Graphic* g = item.graphic;
    g->PopulateMesh(mesh, MeshContext{PixelsPerUnitOnScreen(*g, g->rectTransform()->rect())});
    if (mesh.empty()) continue;
    list.Append(*g, mesh, item.clipped, item.clip);
  }
  return list;
}

}  // namespace sl
