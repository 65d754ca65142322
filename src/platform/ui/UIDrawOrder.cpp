#include "platform/ui/UIDrawOrder.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIStamps.h"

namespace sl {
namespace {

// The UI components of an object, as GetComponent / GetComponents found
// them, kept while the object's component list is unchanged: the walk
// below runs every frame over every object under a canvas.
struct UIComponents {
  const GameObject* object = nullptr;
  ComponentStamp stamp;
  Canvas* canvas = nullptr;    // the first canvas
  RectMask2D* mask = nullptr;  // the first mask
  std::vector<Graphic*> graphics;
};

// Kept in the order the walk visits the objects: while the hierarchy under
// the canvases stays as it is, each object finds its entry at its place in
// the walk without a search. An entry held by another object (the hierarchy
// changed, or a callback's walk went over it) is looked up again.
struct ComponentCache {
  std::vector<UIComponents> byVisit;
  std::size_t next = 0;  // the current walk's next place
  int depth = 0;         // walks in progress (a widget's callback may start one)
  // Each walk's copy of the groups, kept for its capacity.
  std::vector<std::vector<Canvas*>> groups;
};

ComponentCache& Cache() {
  static ComponentCache cache;
  return cache;
}
SL_ON_ENGINE_RESET([] { Cache() = ComponentCache{}; });

// The object's place in the current walk.
std::size_t Visit() { return Cache().next++; }

UIComponents& LookUpComponents(std::size_t place, const GameObject* go) {
  auto& list = Cache().byVisit;
  if (place >= list.size()) list.resize(place + 1);
  UIComponents& p = list[place];
  p.object = go;
  p.stamp = ComponentStamp::Of(go);
  p.canvas = go->GetComponent<Canvas>();
  p.mask = go->GetComponent<RectMask2D>();
  p.graphics = go->GetComponents<Graphic>();
  return p;
}

UIComponents& UIComponentsAt(std::size_t place, const GameObject* go) {
  auto& list = Cache().byVisit;
  if (place < list.size() && list[place].object == go && list[place].stamp == ComponentStamp::Of(go))
    return list[place];
  return LookUpComponents(place, go);
}

// A kept component is still the one GetComponent would find if it is
// active and enabled (so not destroyed since); otherwise it is looked up.
// None stays none while the list is unchanged.
template <typename T>
T* First(GameObject* go, T* kept) {
  if (!kept || kept->isActiveAndEnabled()) return kept;
  return go->GetComponent<T>();
}

// The graphics of one object, copied out of the cache before any size
// callback runs (a callback may add or remove components). Most objects
// have one or two: those need no allocation.
class GraphicList {
 public:
  void push_back(Graphic* g) {
    if (count_ < kInline)
      inline_[count_] = g;
    else
      more_.push_back(g);
    ++count_;
  }
  void assign(const std::vector<Graphic*>& list) {
    for (Graphic* g : list) push_back(g);
  }
  std::size_t size() const { return count_; }
  Graphic* operator[](std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }

 private:
  static constexpr std::size_t kInline = 4;
  Graphic* inline_[kInline];
  std::vector<Graphic*> more_;
  std::size_t count_ = 0;
};

// The graphics GetComponents<Graphic> lists now. On an active object, a
// kept graphic that is enabled but not active and enabled is being
// destroyed, and left out as GetComponents leaves it out.
void GraphicsOf(GameObject* go, const UIComponents& found, GraphicList& out) {
  if (!go->activeInHierarchy()) {
    out.assign(go->GetComponents<Graphic>());
    return;
  }
  for (Graphic* g : found.graphics)
    if (!g->enabled() || g->isActiveAndEnabled()) out.push_back(g);
}

// Depth first from a group's canvas. With `out` it lists the graphics and
// their clip rectangles; without, it only tells the graphics whose size
// changed (the same graphics in the same order).
void Walk(Transform* t, Canvas* group, bool groupRoot, bool clipped, Rect clip, std::vector<UIDrawItem>* out) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  std::size_t place = Visit();
  GraphicList graphics;
  {
    const UIComponents& found = UIComponentsAt(place, go);
    if (!groupRoot) {
      // A nested canvas with its own sorting is drawn as a group of its own.
      Canvas* c = First(go, found.canvas);
      if (c && c->enabled() && c->overrideSorting) return;
    }
    GraphicsOf(go, found, graphics);
  }
  for (std::size_t i = 0; i < graphics.size(); ++i)
    if (Graphic* g = graphics[i]; g->enabled()) {
      g->CheckDimensions();
      if (out) out->push_back({g, group, clipped, clip});
    }
  if (out) {
    RectMask2D* m = First(go, UIComponentsAt(place, go).mask);
    if (m && m->enabled()) {
      Rect r = m->ScreenRect();
      clip = clipped ? IntersectRects(clip, r) : r;
      clipped = true;
    }
  }
  for (Transform* child : t->children()) Walk(child, group, false, clipped, clip, out);
}

void WalkGroups(std::vector<UIDrawItem>* out, bool refreshAll) {
  ComponentCache& cache = Cache();
  // A walk started by a callback goes over the same objects from the start.
  std::size_t resume = cache.next;
  cache.next = 0;
  auto level = static_cast<std::size_t>(cache.depth++);
  if (cache.groups.size() == level) cache.groups.emplace_back();
  // Copied: a size callback may start another walk, which sorts again.
  cache.groups[level] = refreshAll ? Canvas::RefreshAllAndDrawGroups() : Canvas::DrawGroups();
  for (std::size_t i = 0; i < cache.groups[level].size(); ++i) {
    Canvas* c = cache.groups[level][i];
    Walk(c->transform(), c, true, false, {}, out);
  }
  // Forget objects the walk no longer reaches (destroyed, or off every canvas).
  if (--cache.depth == 0 && cache.byVisit.size() > cache.next) cache.byVisit.resize(cache.next);
  cache.next = resume;
}

}  // namespace

Rect IntersectRects(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<UIDrawItem> CollectUIDrawItems() {
  std::vector<UIDrawItem> out;
  WalkGroups(&out, false);
  return out;
}

void RefreshUIAndCheckSizes() { WalkGroups(nullptr, true); }

}  // namespace sl
