/*
 * Gives a widget its default look and its hit area, both taken from its rectangle. PopulateMesh
 * builds one quad from the rectangle and tinted colour, and WriteMeshInputs records those same
 * values so that a kept mesh can be compared with them. Hit tests run through ScreenCorners, which
 * maps the world corners by the nearest canvas, into ContainsScreenPoint. CheckDimensions compares
 * the size with the last one seen and fires the resize callback.
 */
#include "platform/ui/Graphic.h"

#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace sl {

RectTransform* Graphic::rectTransform() const {
  if (!rectKnown_) {
    rect_ = gameObject()->rectTransform();
    rectKnown_ = true;
  }
  return rect_;
}

Canvas* Graphic::canvas() const { return canvas_.Find(transform()); }

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Graphic::PopulateMesh(UIMesh& mesh, const MeshContext&) {
  mesh.Clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  mesh.SetTexture(nullptr);
  mesh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, Color32::From(drawColor()));
}

void Graphic::WriteMeshInputs(MeshInputs& out, const MeshContext&) const {
  RectTransform* rt = rectTransform();
  // Defaults fill in when there is no rectangle, so the inputs keep their number and order.
  out.Add(rt ? rt->rect() : Rect{});
  out.Add(rt ? rt->pivot : Vector2{});
  out.Add(drawColor());
}

UIMesh Graphic::BuildMesh(float pixelsPerUnit) {
  UIMesh mesh;
  PopulateMesh(mesh, MeshContext{pixelsPerUnit});
  return mesh;
}

std::array<Vector2, 4> Graphic::ScreenCorners() const {
  std::array<Vector2, 4> out{};
  RectTransform* rt = rectTransform();
  if (!rt) return out;
  auto world = rt->GetWorldCorners();
  Canvas* c = canvas();
  for (int i = 0; i < 4; ++i) {
    auto& w = world[static_cast<std::size_t>(i)];
    out[static_cast<std::size_t>(i)] = c ? c->WorldToScreen(w) : Vector2{w.x, w.y};
  }
  return out;
}

bool Graphic::ContainsScreenPoint(Vector2 p) const {
  auto q = ScreenCorners();
  // Twice the signed area: zero for a widget scaled to nothing.
  float area = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = q[static_cast<std::size_t>(i)], b = q[static_cast<std::size_t>((i + 1) % 4)];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-6f) return false;
  // Corners 0,0 then 0,20 then 10,20 then 10,0 sum to -400, and a mirrored widget gives +400. The
  // sign lets one test serve both windings.
  float sign = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = q[static_cast<std::size_t>(i)], b = q[static_cast<std::size_t>((i + 1) % 4)];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point exactly on an edge gives zero and counts as inside.
    if (cross * sign < 0) return false;
  }
  return true;
}

void Graphic::CheckDimensions() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Vector2 size{r.width, r.height};
  if (size == lastSize_) return;
  // Stored before the callback, so a nested check at the same size returns at once.
  lastSize_ = size;
  OnRectTransformDimensionsChange();
}

void Graphic::Awake() { CheckDimensions(); }

void Graphic::Deserialize(const TemplateFields& f) {
  f.Read("color", color);
  f.Read("raycastTarget", raycastTarget);
}

}  // namespace sl
