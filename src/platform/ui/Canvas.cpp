#include "platform/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/app/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/MeshInputs.h"

namespace sl {

SL_REGISTER_COMPONENT(Canvas);

namespace {

std::vector<Handle<Canvas>>& Registry() {
  static std::vector<Handle<Canvas>> canvases;
  return canvases;
}

// The draw order as last sorted, and what it was sorted from.
struct GroupOrder {
  struct Member {
    Canvas* canvas = nullptr;
    bool drawn = false;
    int sortingOrder = 0;
    Placement place;  // where a drawn canvas sat, up to the scene root
  };
  bool valid = false;
  std::vector<Member> members;  // one per registered canvas, in registry order
  std::vector<Canvas*> sorted;
  // The last frame's pass changed nothing, and each canvas noted where it sat.
  bool settledPass = false;
};

GroupOrder& Order() {
  static GroupOrder order;
  return order;
}

// Counts that let the frame's DrawGroups skip refreshing canvases that its
// RefreshAll just found settled.
struct RefreshPasses {
  std::uint64_t writes = 0;         // refreshes that changed a pose or size
  std::uint64_t pass = 0;           // RefreshAll calls
  std::uint64_t clean = 0;          // the last pass, if it changed nothing
  std::uint64_t writesAtClean = 0;  // `writes` when it ended
};

RefreshPasses& Passes() {
  static RefreshPasses passes;
  return passes;
}

// A canvas joined or left: sort again.
void RegistryChanged() { Order().valid = false; }

SL_ON_ENGINE_RESET([] {
  Registry().clear();
  Order() = GroupOrder{};
});

void SetIfChanged(Transform* t, Vector3 pos, Quaternion rot, Vector3 scale, bool& wrote) {
  // Writing the same pose would still bump the transform's version.
  if ((t->position() - pos).SqrLength() > 1e-10f) {
    t->SetPosition(pos);
    wrote = true;
  }
  if (Quaternion::Dot(t->rotation(), rot) < 1 - 1e-7f) {
    t->SetRotation(rot);
    wrote = true;
  }
  if ((t->localScale() - scale).SqrLength() > 1e-12f) {
    t->SetLocalScale(scale);
    wrote = true;
  }
}

}  // namespace

RectTransform* Canvas::rectTransform() const {
  if (!rectKnown_) {
    rect_ = gameObject()->rectTransform();
    rectKnown_ = true;
  }
  return rect_;
}

CanvasScaler* Canvas::scaler() const {
  // The scaler found is alive and in the list while the list is unchanged;
  // one that is not active and enabled might be mid-destruction, so it is
  // looked up again.
  ComponentStamp stamp = ComponentStamp::Of(gameObject());
  if (!scalerKnown_ || !(stamp == scalerStamp_) || (scaler_ && !scaler_->isActiveAndEnabled())) {
    scaler_ = gameObject()->GetComponent<CanvasScaler>();
    scalerStamp_ = stamp;
    scalerKnown_ = true;
  }
  return scaler_;
}

Canvas* Canvas::rootCanvas() const {
  // Kept while the objects above are the same, with the same components; a
  // root other than this one only while it is active and enabled (so surely
  // not being destroyed).
  Transform* above = transform()->parent();
  if (root_ && rootAncestry_.Matches(above) && (root_ == this || root_->isActiveAndEnabled())) return root_;
  const Canvas* root = this;
  for (Transform* t = above; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  root_ = const_cast<Canvas*>(root);
  rootAncestry_.Record(above);
  return root_;
}

float Canvas::scaleFactor() const {
  // A nested canvas shares its root's scale.
  return rootCanvas()->OwnScaleFactor();
}

float Canvas::OwnScaleFactor() const { return ScaleOf(scaler()); }

float Canvas::ScaleOf(const CanvasScaler* scaler) {
  float f = scaler ? scaler->scaleFactor() : 1.0f;
  return f > 0 ? f : 1.0f;
}

Vector2 Canvas::canvasSize() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

template <typename Take>
void Canvas::ReadRefreshInputs(RectTransform* rt, float scale, Take&& take) const {
  auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  auto pair = [](std::uint32_t hi, std::uint32_t lo) { return static_cast<std::uint64_t>(hi) << 32 | lo; };
  take(pair(static_cast<std::uint32_t>(Screen::width()), static_cast<std::uint32_t>(Screen::height())));
  take(pair(bits(scale), static_cast<std::uint32_t>(renderMode)));
  take(pair(bits(rt->pivot.x), bits(rt->pivot.y)));
  take(pair(bits(planeDistance), 0));
  // The stamp moves with any change of the world pose or the local scale.
  take(transform()->worldStamp());
  Camera* cam = renderMode == CanvasRenderMode::Camera ? worldCamera.Get() : nullptr;
  take(reinterpret_cast<std::uintptr_t>(cam));
  if (cam) {
    take(cam->transform()->worldStamp());
    take(pair(cam->orthographic ? 1u : 0u, bits(cam->orthographicSize)));
    take(pair(bits(cam->fieldOfView), 0));
  }
}

Canvas::RefreshInputs Canvas::ReadRefreshInputs(RectTransform* rt, float scale) const {
  RefreshInputs in;
  ReadRefreshInputs(rt, scale, [&](std::uint64_t w) { in.words[in.count++] = w; });
  return in;
}

bool Canvas::RefreshInputsAre(const RefreshInputs& in, RectTransform* rt, float scale) const {
  // Words past the count read as zero; a longer list fails on its count.
  std::size_t n = 0;
  std::uint64_t differ = 0;
  ReadRefreshInputs(rt, scale, [&](std::uint64_t w) { differ |= in.words[n++] ^ w; });
  return differ == 0 && n == in.count;
}

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Only a canvas that is not inside another one owns its size and pose.
  if (rootCanvas() != this) return;

  // The pass below depends on nothing else: with the same inputs as a pass
  // that changed nothing, it would change nothing again.
  float s = OwnScaleFactor();
  if (settled_ && RefreshInputsAre(settledInputs_, rt, s)) return;
  settledInputs_ = ReadRefreshInputs(rt, s);

  bool wrote = false;
  Vector2 size{static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  Vector2 pivotOffset{(rt->pivot.x - 0.5f) * size.x, (rt->pivot.y - 0.5f) * size.y};
  Camera* cam = renderMode == CanvasRenderMode::Camera ? worldCamera.Get() : nullptr;
  if (cam) {
    // On a plane in front of the camera, one canvas unit covering `s` pixels.
    Transform* ct = cam->transform();
    float h = static_cast<float>(Screen::height());
    float worldPerPixel = cam->orthographic
                              ? 2 * cam->orthographicSize / h
                              : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad) / h;
    float unit = worldPerPixel * s;
    Vector3 centre = ct->position() + ct->forward() * planeDistance;
    Vector3 pos = centre + ct->right() * (pivotOffset.x * unit) + ct->up() * (pivotOffset.y * unit);
    SetIfChanged(transform(), pos, ct->rotation(), {unit, unit, unit}, wrote);
  } else {
    // Overlay: world space is screen pixels.
    Vector3 pos{static_cast<float>(Screen::width()) * 0.5f + pivotOffset.x * s,
                static_cast<float>(Screen::height()) * 0.5f + pivotOffset.y * s, 0};
    SetIfChanged(transform(), pos, Quaternion::Identity(), {s, s, s}, wrote);
  }
  if (size != appliedSize_) {
    appliedSize_ = size;
    rt->SetRootSize(size);
    wrote = true;
  }
  settled_ = !wrote;
  if (wrote) ++Passes().writes;
}

bool Canvas::RefreshFindsNothing() {
  RectTransform* rt = rectTransform();
  if (!rt) return true;
  // With the component list unchanged, scaler() finds the scaler it found
  // then, unless that one is being destroyed.
  CanvasScaler* s = passScaler_;
  if (s && !s->isActiveAndEnabled()) return false;
  return settled_ && RefreshInputsAre(settledInputs_, rt, ScaleOf(s));
}

std::uint64_t Canvas::screenMappingStamp() {
  // What WorldToScreen reads, besides the point.
  MeshInputs in;
  in.Add(Screen::width());
  in.Add(Screen::height());
  in.Add(static_cast<int>(renderMode));
  Camera* cam = renderMode == CanvasRenderMode::Camera ? worldCamera.Get() : nullptr;
  in.Add(static_cast<const void*>(cam));
  if (cam) {
    in.Add(cam->transform()->worldStamp());
    in.Add(cam->orthographic);
    in.Add(cam->orthographicSize);
    in.Add(cam->fieldOfView);
    in.Add(cam->pixelRect());
  }
  if (geometry_.mappingStamp == 0 || !(in == geometry_.mappingInputs)) {
    geometry_.mappingInputs.swap(in);
    geometry_.mappingStamp = NextUIGeometryVersion();
  }
  return geometry_.mappingStamp;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  const Canvas* root = rootCanvas();
  Camera* cam = root->renderMode == CanvasRenderMode::Camera ? root->worldCamera.Get() : nullptr;
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
  const Canvas* root = rootCanvas();
  Camera* cam = root->renderMode == CanvasRenderMode::Camera ? root->worldCamera.Get() : nullptr;
  if (!cam) return {screen.x, screen.y, 0};
  return cam->ScreenToWorldPoint({screen.x, screen.y, root->planeDistance});
}

const std::vector<Canvas*>& Canvas::DrawGroups() { return Groups(0); }

const std::vector<Canvas*>& Canvas::Groups(std::uint64_t cleanPass) {
  auto& reg = Registry();
  if (std::erase_if(reg, [](const Handle<Canvas>& h) { return !h; }) > 0) RegistryChanged();
  GroupOrder& order = Order();
  const auto& roots = Scene::Current().Roots();
  bool same = order.valid && order.members.size() == reg.size();
  for (std::size_t i = 0; i < reg.size(); ++i) {
    Canvas* c = reg[i].Get();
    bool drawn = c->isActiveAndEnabled() && c->drawsOwnGroup();
    if (drawn) {
      Canvas* root = c->rootCanvas();
      // Settled in a RefreshAll that changed nothing, with nothing run or
      // written since: a refresh now would read the same and do nothing.
      bool fresh = cleanPass != 0 && root->settledInPass_ == cleanPass && Passes().writes == Passes().writesAtClean;
      if (!fresh) root->Refresh();
    }
    if (!same) continue;
    const GroupOrder::Member& m = order.members[i];
    same = m.canvas == c && m.drawn == drawn &&
           (!drawn || (m.sortingOrder == c->sortingOrder && m.place.Matches(c->transform(), roots)));
  }
  if (same) return order.sorted;

  // Refreshing places and sizes canvases but never moves one in the
  // hierarchy, so the order can be worked out after it.
  order.members.clear();
  order.settledPass = false;
  struct Entry {
    Canvas* canvas;
    std::vector<std::size_t> key;
  };
  std::vector<Entry> entries;
  for (auto& h : reg) {
    Canvas* c = h.Get();
    GroupOrder::Member m;
    m.canvas = c;
    m.drawn = c->isActiveAndEnabled() && c->drawsOwnGroup();
    if (m.drawn) {
      m.sortingOrder = c->sortingOrder;
      m.place.Record(c->transform());
      entries.push_back({c, m.place.HierarchyKey()});
    }
    order.members.push_back(std::move(m));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  order.sorted.clear();
  for (auto& e : entries) order.sorted.push_back(e.canvas);
  order.valid = true;
  return order.sorted;
}

std::vector<Canvas*> Canvas::GroupsInDrawOrder() { return DrawGroups(); }

void Canvas::RefreshAll() {
  RefreshPasses& p = Passes();
  ++p.pass;
  std::uint64_t writes = p.writes;
  for (auto& h : Registry())
    if (Canvas* c = h.Get(); c && c->isActiveAndEnabled()) {
      c->Refresh();
      if (c->settled_) c->settledInPass_ = p.pass;
    }
  p.writesAtClean = p.writes;
  p.clean = p.writes == writes ? p.pass : 0;
}

bool Canvas::PassFindsNothing() {
  // What RefreshAll and Groups read, each once: the canvases in the
  // registry, whether each is active and enabled, the hierarchy above it
  // with its components (its root, its scaler, its place in the order),
  // its own group and sorting order, and what its refresh reads. All as
  // they were, the pass would refresh nothing, draw the same groups, and
  // keep its order.
  GroupOrder& order = Order();
  const auto& reg = Registry();
  if (!order.valid || !order.settledPass || order.members.size() != reg.size()) return false;
  const auto& roots = Scene::Current().Roots();
  for (std::size_t i = 0; i < reg.size(); ++i) {
    const GroupOrder::Member& m = order.members[i];
    Canvas* c = reg[i].Get();
    if (c != m.canvas) return false;
    bool active = c->isActiveAndEnabled();
    if (active != c->passActive_) return false;
    if (!active) continue;
    if (!c->passPlacement_.Matches(c->transform(), roots)) return false;
    // With the hierarchy above unchanged, rootCanvas() finds the same root,
    // unless that one is being destroyed.
    Canvas* root = c->passRoot_;
    if (root != c && !root->isActiveAndEnabled()) return false;
    bool drawn = c->overrideSorting || root == c;
    if (drawn != m.drawn || (drawn && c->sortingOrder != m.sortingOrder)) return false;
    if (root == c && !c->RefreshFindsNothing()) return false;
  }
  return true;
}

void Canvas::NoteSettledPass() {
  GroupOrder& order = Order();
  const RefreshPasses& p = Passes();
  // Nothing written by RefreshAll, nor by the refreshes Groups ran.
  order.settledPass = order.valid && p.clean != 0 && p.writes == p.writesAtClean;
  if (!order.settledPass) return;
  // Canvases share most of the hierarchy above them: each checks only the
  // part below what an active canvas before it checks.
  std::vector<const Transform*> checked;
  for (const GroupOrder::Member& m : order.members) {
    Canvas* c = m.canvas;
    c->passActive_ = c->isActiveAndEnabled();
    if (!c->passActive_) continue;
    c->passRoot_ = c->rootCanvas();
    c->passScaler_ = c->scaler();
    c->passPlacement_.Record(c->transform(), checked);
    c->passPlacement_.AppendChain(checked);
  }
}

const std::vector<Canvas*>& Canvas::RefreshAllAndDrawGroups() {
  // Most frames nothing a canvas reads has changed.
  if (PassFindsNothing()) return Order().sorted;
  RefreshAll();
  const std::vector<Canvas*>& groups = Groups(Passes().clean);
  NoteSettledPass();
  return groups;
}

void Canvas::Awake() {
  Registry().push_back(Handle<Canvas>(this));
  RegistryChanged();
  Refresh();
}

void Canvas::OnDestroy() {
  std::erase_if(Registry(), [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
  RegistryChanged();
}

void Canvas::Deserialize(const TemplateFields& f) {
  f.Read("sortingOrder", sortingOrder);
  f.Read("overrideSorting", overrideSorting);
  f.Read("planeDistance", planeDistance);
  std::string mode;
  if (f.Read("renderMode", mode)) {
    if (mode == "Overlay")
      renderMode = CanvasRenderMode::Overlay;
    else if (mode == "Camera")
      renderMode = CanvasRenderMode::Camera;
    else
      f.Error("renderMode", "expected \"Overlay\" or \"Camera\"");
  }
  if (f.Has("worldCamera")) worldCamera = f.ReadComponent<Camera>("worldCamera");
}

}  // namespace sl
