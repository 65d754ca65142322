// UIDrawList::Build on the kept geometry of widgets and canvas groups
// (UIGeometry.h): each level is checked against what it was built from and
// built again only when that changed.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIDrawOrder.h"
#include "platform/ui/UIGeometry.h"

namespace sl {
namespace {

std::uint64_t versions = 0;

// The frame's list and the groups it was put together from.
struct FrameGeometry {
  struct Group {
    Canvas* canvas;
    std::uint64_t version;
    bool operator==(const Group&) const = default;
  };
  std::vector<Group> groups;
  UIDrawList list;
};

FrameGeometry& Frame() {
  static FrameGeometry frame;
  return frame;
}
// The list holds textures and widget pointers of the old scene.
SL_ON_ENGINE_RESET([] { Frame() = FrameGeometry{}; });

// The widget's geometry on the screen, brought up to date.
const UIWidgetGeometry& WidgetOnScreen(Graphic& g, std::uint64_t mapping, UIBuildCounts& counts) {
  UIWidgetGeometry& w = g.keptGeometry();
  const Canvas* canvas = g.canvas();
  std::uint64_t pose = g.transform()->worldStamp();
  Rect r = g.rectTransform()->rect();
  bool moved = !w.placed || pose != w.pose || mapping != w.mapping || canvas != w.canvas;
  if (moved || !(r == w.rect)) {
    w.pixelsPerUnit = PixelsPerUnitOnScreen(g, r);
    w.rect = r;
  }
  MeshContext context{w.pixelsPerUnit};
  static MeshInputs inputs;
  inputs.Clear();
  g.WriteMeshInputs(inputs, context);
  bool rebuild = g.verticesDirty() || !w.meshBuilt || !(inputs == w.inputs);
  if (rebuild) {
    w.inputs.swap(inputs);
    std::uint64_t layouts = Text::LayoutsRun();
    g.PopulateMesh(w.mesh, context);
    counts.textLayouts += Text::LayoutsRun() - layouts;
    ++counts.meshBuilds;
    w.meshBuilt = true;
    g.MarkVerticesBuilt();
  }
  if (rebuild || moved) {
    w.screen.Clear();
    if (!w.mesh.empty()) w.screen.Append(g, w.mesh, false, {});
    w.pose = pose;
    w.mapping = mapping;
    w.canvas = canvas;
    w.placed = true;
    w.version = NextUIGeometryVersion();
    ++counts.placements;
  }
  return w;
}

// One group's geometry from its draw items, brought up to date.
void BuildGroup(Canvas* group, const UIDrawItem* begin, const UIDrawItem* end) {
  UIGroupGeometry& kept = group->keptGeometry();
  std::uint64_t mapping = group->rootCanvas()->screenMappingStamp();
  static std::vector<UIGroupGeometry::Entry> entries;
  entries.clear();
  for (const UIDrawItem* item = begin; item != end; ++item) {
    if (!ItemShows(*item)) continue;
    const UIWidgetGeometry& w = WidgetOnScreen(*item->graphic, mapping, kept.counts);
    if (w.screen.sources.empty()) continue;  // nothing to draw
    entries.push_back({item->graphic, w.version, item->clipped, item->clip});
  }
  if (kept.version != 0 && entries == kept.entries) return;
  kept.entries.swap(entries);
  kept.list.Clear();
  for (const UIGroupGeometry::Entry& e : kept.entries)
    kept.list.AppendList(e.graphic->keptGeometry().screen, e.clipped, e.clip);
  kept.version = NextUIGeometryVersion();
  ++kept.counts.groupBuilds;
}

}  // namespace

std::uint64_t NextUIGeometryVersion() { return ++versions; }

bool ItemShows(const UIDrawItem& item) {
  if (item.graphic->drawColor().a <= 0) return false;
  return !item.clipped || (item.clip.width > 0 && item.clip.height > 0);
}

float PixelsPerUnitOnScreen(const Graphic& g, Rect r) {
  auto corners = g.ScreenCorners();
  float ppu = r.width > 0 ? Vector2::Distance(corners[1], corners[2]) / r.width : 0;
  if (ppu <= 0 && r.height > 0) ppu = Vector2::Distance(corners[0], corners[1]) / r.height;
  if (ppu <= 0) {
    Canvas* c = g.canvas();
    ppu = c ? c->scaleFactor() : 1.0f;
  }
  return ppu;
}

const UIDrawList& UIDrawList::Build() {
  std::vector<UIDrawItem> items = CollectUIDrawItems();
  FrameGeometry& frame = Frame();
  static std::vector<FrameGeometry::Group> groups;
  groups.clear();
  // The walk lists each group's items together, groups in draw order.
  for (std::size_t i = 0; i < items.size();) {
    std::size_t j = i;
    while (j < items.size() && items[j].group == items[i].group) ++j;
    Canvas* group = items[i].group;
    BuildGroup(group, items.data() + i, items.data() + j);
    groups.push_back({group, group->keptGeometry().version});
    i = j;
  }
  if (frame.list.revision != 0 && groups == frame.groups) return frame.list;
  frame.groups.swap(groups);
  frame.list.Clear();
  for (const FrameGeometry::Group& g : frame.groups)
    frame.list.AppendList(g.canvas->keptGeometry().list);
  frame.list.revision = NextUIGeometryVersion();
  return frame.list;
}

}  // namespace sl
