/*
 * Builds the mesh of a disc, pie slice or ring from straight segments around the middle of the
 * rectangle. RefreshCache copies the rectangle, colour and sprite mapping into members, and
 * PopulateMesh turns them into vertices and triangles. Awake and each size change also refresh the
 * cache, because the clamp on Thickness needs the current width.
 */
#include "ui/UICircleImage.h"

#include <cmath>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

SL_REGISTER_COMPONENT(UICircleImage);

void UICircleImage::Awake() {
  Image::Awake();
  OnRectTransformDimensionsChange();
}

void UICircleImage::OnRectTransformDimensionsChange() {
  RefreshCache();
  // Needs the width RefreshCache has just read: with a width of 100, a Thickness of 80 becomes 50.
  Thickness = std::clamp(Thickness, 0.0f, rect_.width / 2);
  Image::OnRectTransformDimensionsChange();
}

void UICircleImage::RefreshCache() {
  RectTransform* rt = rectTransform();
  rect_ = rt ? rt->rect() : Rect{};
  xMin_ = rect_.x;
  xMax_ = rect_.xMax();
  yMin_ = rect_.y;
  yMax_ = rect_.yMax();
  color32_ = Color32::From(drawColor());
  if (sprite && rect_.width > 0 && rect_.height > 0) {
    uMin_ = sprite->uv.x;
    vMin_ = sprite->uv.y;
    // Sprite uv per unit of rectangle, so a vertex offset maps straight to its texture position;
    // the size test above keeps the division from meeting zero.
    uScale_ = sprite->uv.width / rect_.width;
    vScale_ = sprite->uv.height / rect_.height;
  } else {
    uMin_ = vMin_ = uScale_ = vScale_ = 0;
  }
}

void UICircleImage::PopulateMesh(UIMesh& mesh, const MeshContext&) {
  mesh.Clear();
  RefreshCache();
  mesh.SetTexture(sprite ? sprite->texture : nullptr);
  if (Segements <= 0) return;
  const bool closed = FillPercent == 1.0f;
  // A partly covered segment is drawn whole: 0.25 of 10 segments is 2.5, which gives 3.
  const int n = static_cast<int>(std::ceil(FillPercent * static_cast<float>(Segements)));
  if (n <= 0) return;
  const float w = rect_.width, h = rect_.height;
  const float r = std::min(w, h) * 0.5f;
  const float step = 2 * kPi / static_cast<float>(Segements);
  // The centre of the rectangle whatever the pivot.
  Vector2 pivot = rectTransform()->pivot;
  // Local coordinates start at the pivot: for a 100 by 100 rectangle, pivot (0, 0) puts the centre
  // at (50, 50) and pivot (0.5, 0.5) at (0, 0).
  const Vector2 c{(CenterPivot - pivot.x) * w, (CenterPivot - pivot.y) * h};
  // An open arc ends on the n-th segment's far edge, so it spans n segments.
  const int rimPoints = closed ? n : n + 1;

  auto add = [&](Vector2 p) {
    float x = std::clamp(p.x, xMin_, xMax_);
    float y = std::clamp(p.y, yMin_, yMax_);
    return mesh.AddVertex({x, y, 0}, color32_, {uMin_ + (x - xMin_) * uScale_, vMin_ + (y - yMin_) * vScale_});
  };
  auto dir = [&](int k) {
    float a = static_cast<float>(k) * step;
    return Vector2{std::cos(a), std::sin(a)};
  };

  if (Fill) {
    add(c);
    // The centre is vertex 0, so rim point k becomes vertex k + 1; the fan below relies on this.
    for (int k = 0; k < rimPoints; ++k) add(c + dir(k) * r);
    for (int i = 1; i < rimPoints; ++i) mesh.AddTriangle(0, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1));
    if (closed) mesh.AddTriangle(static_cast<std::uint32_t>(n), 0, 1);
  } else {
    // Each rim point adds its inner vertex (even index) and then its outer one (odd index); the
    // triangles below count on that order.
    for (int k = 0; k < rimPoints; ++k) {
      add(c + dir(k) * (r - Thickness));
      add(c + dir(k) * r);
    }
    // Stops one pair early, as each step also uses the next pair: 26 rim points make 52 vertices,
    // and v runs from 0 to 48 for 25 segments.
    const int last = 2 * rimPoints - 2;
    for (int v = 0; v < last; v += 2) {
      auto u = static_cast<std::uint32_t>(v);
      mesh.AddTriangle(u, u + 1, u + 3);
      mesh.AddTriangle(u, u + 2, u + 3);
    }
    if (closed) {
      // Joins the last pair to the first: with n = 100 these are vertices 198 and 199 with 0 and
      // 1.
      auto m = static_cast<std::uint32_t>(2 * n);
      mesh.AddTriangle(m - 1, m - 2, 1);
      mesh.AddTriangle(m - 2, 0, 1);
    }
  }
}

void UICircleImage::WriteMeshInputs(MeshInputs& out, const MeshContext& context) const {
  Image::WriteMeshInputs(out, context);
  out.Add(FillPercent);
  out.Add(Fill);
  out.Add(Thickness);
  out.Add(Segements);
}

void UICircleImage::Deserialize(const TemplateFields& f) {
  Image::Deserialize(f);
  f.Read("FillPercent", FillPercent);
  f.Read("Fill", Fill);
  f.Read("Thickness", Thickness);
  f.Read("Segements", Segements);
}

}  // namespace sl
