#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/app/Screen.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"

namespace sl {

SL_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::scaleFactor() const {
  // Blend in log space so a factor of 2 wider and 2 narrower weigh the same.
  float w = static_cast<float>(Screen::width()) / referenceResolution.x;
  float h = static_cast<float>(Screen::height()) / referenceResolution.y;
  float m = Clamp01(matchWidthOrHeight);
  return std::pow(2.0f, std::log2(w) * (1 - m) + std::log2(h) * m);
}

Vector2 CanvasScaler::canvasSize() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void CanvasScaler::Deserialize(const TemplateFields& f) {
  f.Read("referenceResolution", referenceResolution);
  f.Read("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace sl
