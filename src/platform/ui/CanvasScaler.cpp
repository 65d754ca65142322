/*
 * Turns the screen size, reference resolution and match value into one scale factor, and divides
 * the screen by it to get the canvas size. The factor is kept with the inputs that produced it, so
 * repeated calls with unchanged inputs skip the logarithms.
 */
#include "platform/ui/CanvasScaler.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/app/Screen.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"

namespace sl {

SL_REGISTER_COMPONENT(CanvasScaler);

namespace {
// Compares bits, so a NaN setting still matches itself in the memo.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
}  // namespace

float CanvasScaler::scaleFactor() const {
  // Every canvas asks several times a frame; the screen rarely changes.
  Memo& m = memo_;
  if (m.known && m.width == Screen::width() && m.height == Screen::height() &&
      SameBits(m.reference.x, referenceResolution.x) && SameBits(m.reference.y, referenceResolution.y) &&
      SameBits(m.match, matchWidthOrHeight))
    return m.factor;
  // Blend in log space so a factor of 2 wider and 2 narrower weigh the same.
  float w = static_cast<float>(Screen::width()) / referenceResolution.x;
  float h = static_cast<float>(Screen::height()) / referenceResolution.y;
  float k = Clamp01(matchWidthOrHeight);
  // With the default reference on a 1440 x 1560 screen, w is 2 and h is 1: match 0 gives 2, match
  // 0.5 gives 2^0.5, about 1.41.
  m = {Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight,
       std::pow(2.0f, std::log2(w) * (1 - k) + std::log2(h) * k), true};
  return m.factor;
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
