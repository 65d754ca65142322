// An image drawn as a disc, a pie slice or a ring instead of a rectangle:
// circular pictures and circular progress shapes.
#pragma once

#include "platform/ui/Image.h"

namespace sl {

class UICircleImage : public Image {
 public:
  float FillPercent = 1.0f;  // part of the full turn drawn (1 closes the shape)
  bool Fill = true;          // solid disc or pie; false: ring
  float Thickness = 10.0f;   // ring width, clamped to 0 .. width / 2 on every size change
  int Segements = 100;       // segments of a full turn
  static constexpr float CenterPivot = 0.5f;

  void Awake() override;
  void OnRectTransformDimensionsChange() override;
  void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
  void WriteMeshInputs(MeshInputs& out, const MeshContext& context) const override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  void RefreshCache();
  Rect rect_;
  float xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
  Color32 color32_;
  float uMin_ = 0, vMin_ = 0, uScale_ = 0, vScale_ = 0;
};

}  // namespace sl
