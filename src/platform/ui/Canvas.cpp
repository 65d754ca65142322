#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasScaler.h"

namespace sl {

SL_REGISTER_COMPONENT(Canvas);

namespace {

std::vector<Handle<Canvas>>& Registry() {
  static std::vector<Handle<Canvas>> canvases;
  return canvases;
}
SL_ON_ENGINE_RESET([] { Registry().clear(); });

// Sibling indices from the scene root down: hierarchy order as a sortable key.
std::vector<int> HierarchyKey(const Transform* t) {
  std::vector<int> key;
  for (; t; t = t->parent()) {
    if (t->parent()) {
      key.push_back(t->GetSiblingIndex());
    } else {
      const auto& roots = Scene::Current().Roots();
      key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
    }
  }
  std::reverse(key.begin(), key.end());
  return key;
}

void SetIfChanged(Transform* t, Vector3 pos, Quaternion rot, Vector3 scale) {
  // Writing the same pose would still bump the transform's version.
  if ((t->position() - pos).SqrLength() > 1e-10f) t->SetPosition(pos);
  if (Quaternion::Dot(t->rotation(), rot) < 1 - 1e-7f) t->SetRotation(rot);
  if ((t->localScale() - scale).SqrLength() > 1e-12f) t->SetLocalScale(scale);
}

}  // namespace

RectTransform* Canvas::rectTransform() const { return gameObject()->rectTransform(); }

CanvasScaler* Canvas::scaler() const { return gameObject()->GetComponent<CanvasScaler>(); }

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  // A nested canvas shares its root's scale.
  if (!isRootCanvas()) return rootCanvas()->scaleFactor();
  CanvasScaler* s = scaler();
  float f = s ? s->scaleFactor() : 1.0f;
  return f > 0 ? f : 1.0f;
}

Vector2 Canvas::canvasSize() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Only a canvas that is not inside another one owns its size and pose.
  if (!isRootCanvas()) return;

  Vector2 size = canvasSize();
  float s = scaleFactor();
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
    SetIfChanged(transform(), pos, ct->rotation(), {unit, unit, unit});
  } else {
    // Overlay: world space is screen pixels.
    Vector3 pos{static_cast<float>(Screen::width()) * 0.5f + pivotOffset.x * s,
                static_cast<float>(Screen::height()) * 0.5f + pivotOffset.y * s, 0};
    SetIfChanged(transform(), pos, Quaternion::Identity(), {s, s, s});
  }
  if (size != appliedSize_) {
    appliedSize_ = size;
    rt->SetRootSize(size);
  }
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

std::vector<Canvas*> Canvas::GroupsInDrawOrder() {
  auto& reg = Registry();
  std::erase_if(reg, [](const Handle<Canvas>& h) { return !h; });
  struct Entry {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Entry> entries;
  for (auto& h : reg) {
    Canvas* c = h.Get();
    if (!c->isActiveAndEnabled() || !c->drawsOwnGroup()) continue;
    c->rootCanvas()->Refresh();
    entries.push_back({c, HierarchyKey(c->transform())});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.canvas);
  return out;
}

void Canvas::RefreshAll() {
  for (auto& h : Registry())
    if (Canvas* c = h.Get(); c && c->isActiveAndEnabled()) c->Refresh();
}

void Canvas::Awake() {
  Registry().push_back(Handle<Canvas>(this));
  Refresh();
}

void Canvas::OnDestroy() {
  std::erase_if(Registry(), [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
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
