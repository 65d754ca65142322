// A sprite drawn into the widget's rectangle: stretched (simple), with
// fixed corners (sliced) or partly shown (filled, for bars and timers).
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace sl {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method:
//   Horizontal: 0 left, 1 right.       Vertical: 0 bottom, 1 top.
//   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 and Radial360: 0 bottom, 1 left, 2 top, 3 right.
enum FillOrigin { kFillOriginLeft = 0, kFillOriginRight = 1, kFillOriginBottom = 0, kFillOriginTop = 1 };

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;  // none: a plain coloured rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  bool fillCenter = true;       // sliced: draw the middle
  bool preserveAspect = false;  // simple and filled: keep the sprite's aspect

  void SetSprite(std::shared_ptr<const Sprite> s) {
    sprite = std::move(s);
    SetVerticesDirty();
  }
  void SetFillAmount(float amount) {
    fillAmount = Clamp01(amount);
    SetVerticesDirty();
  }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
  void WriteMeshInputs(MeshInputs& out, const MeshContext& context) const override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  // The part of the rectangle the sprite covers (preserveAspect).
  Rect DrawRect() const;
  void AddSimple(UIMesh& mesh, Rect r, Rect uv, Color32 c) const;
  void AddSliced(UIMesh& mesh, Rect r, Color32 c) const;
  void AddFilled(UIMesh& mesh, Rect r, Rect uv, Color32 c) const;
};

}  // namespace sl
