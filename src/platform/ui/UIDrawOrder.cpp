#include "platform/ui/UIDrawOrder.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace sl {
namespace {

void Walk(Transform* t, Canvas* group, bool groupRoot, bool clipped, Rect clip, std::vector<UIDrawItem>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  if (!groupRoot) {
    // A nested canvas with its own sorting is drawn as a group of its own.
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
  }
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->enabled()) {
      g->CheckDimensions();
      out.push_back({g, group, clipped, clip});
    }
  if (RectMask2D* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
    Rect r = m->ScreenRect();
    clip = clipped ? IntersectRects(clip, r) : r;
    clipped = true;
  }
  for (Transform* child : t->children()) Walk(child, group, false, clipped, clip, out);
}

}  // namespace

Rect IntersectRects(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<UIDrawItem> CollectUIDrawItems() {
  std::vector<UIDrawItem> out;
  for (Canvas* c : Canvas::GroupsInDrawOrder()) Walk(c->transform(), c, true, false, {}, out);
  return out;
}

}  // namespace sl
