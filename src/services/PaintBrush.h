// Hands the paint surface its brush and shows its canvas: a component for
// the development scene Dev/Paint (the game itself never paints).
//   {"type": "PaintBrush", "texture": "Textures/Brush_001", "color": 3,
//    "brushScale": 0.5, "canvas": {"ref": "Canvas/Picture", "component": "RawImage"}}
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sl {

class RawImage;

class PaintBrush : public Component {
 public:
  std::string texture = "Textures/Brush_001";
  int color = 6;  // black
  float brushScale = 0.5f;
  Handle<RawImage> canvas;

  void Awake() override;
  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl
