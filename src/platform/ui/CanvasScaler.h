// Scales a canvas so a layout authored for the reference resolution fits
// the screen, blending between matching its width (0) and height (1).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace sl {

class CanvasScaler : public Behaviour {
 public:
  Vector2 referenceResolution{720, 1560};
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas size in canvas units for the current screen.
  Vector2 canvasSize() const;

  void Deserialize(const TemplateFields& fields) override;

 private:
  // The factor for the screen and settings it was last worked out for.
  struct Memo {
    int width = 0, height = 0;
    Vector2 reference{};
    float match = 0;
    float factor = 0;
    bool known = false;
  };
  mutable Memo memo_;
};

}  // namespace sl
