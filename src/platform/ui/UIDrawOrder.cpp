#include "platform/ui/UIDrawOrder.h"

#include <algorithm>
#include <unordered_map>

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
  ComponentStamp stamp;
  Canvas* canvas = nullptr;    // the first canvas
  RectMask2D* mask = nullptr;  // the first mask
  std::vector<Graphic*> graphics;
  std::uint64_t seen = 0;  // the walk that last visited the object
};

struct ComponentCache {
  std::unordered_map<const GameObject*, UIComponents> byObject;
  std::uint64_t walk = 0;
  std::size_t visited = 0;  // objects visited by the current outermost walk
  int depth = 0;            // walks in progress (a widget's callback may start one)
};

ComponentCache& Cache() {
  static ComponentCache cache;
  return cache;
}
SL_ON_ENGINE_RESET([] { Cache() = ComponentCache{}; });

UIComponents& UIComponentsOf(const GameObject* go) {
  ComponentCache& cache = Cache();
  ComponentStamp stamp = ComponentStamp::Of(go);
  auto [it, added] = cache.byObject.try_emplace(go);
  UIComponents& p = it->second;
  if (added || !(p.stamp == stamp)) {
    p.stamp = stamp;
    p.canvas = go->GetComponent<Canvas>();
    p.mask = go->GetComponent<RectMask2D>();
    p.graphics = go->GetComponents<Graphic>();
  }
  if (p.seen != cache.walk) {
    p.seen = cache.walk;
    ++cache.visited;
  }
  return p;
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
  GraphicList graphics;
  {
    const UIComponents& found = UIComponentsOf(go);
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
    RectMask2D* m = First(go, UIComponentsOf(go).mask);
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
  if (cache.depth++ == 0) {
    ++cache.walk;
    cache.visited = 0;
  }
  // Copied: a size callback may start another walk, which sorts again.
  std::vector<Canvas*> groups = refreshAll ? Canvas::RefreshAllAndDrawGroups() : Canvas::DrawGroups();
  for (Canvas* c : groups) Walk(c->transform(), c, true, false, {}, out);
  if (--cache.depth == 0 && cache.byObject.size() > 2 * cache.visited + 64) {
    // Forget objects the walk no longer reaches (destroyed, or off every canvas).
    std::erase_if(cache.byObject, [&](const auto& entry) { return entry.second.seen != cache.walk; });
  }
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
