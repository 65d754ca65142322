// How people with the two common red-green colour blindnesses see colours
// (the full-severity protanopia and deuteranopia simulation of Machado,
// Oliveira and Fernandes, 2009, applied in linear RGB), and how far apart
// two colours look (CIE76 distance in L*a*b*).
#pragma once

#include "platform/core/Math.h"
#include "platform/image/Image.h"

namespace sl::test {

enum class Vision { Normal, Protanopia, Deuteranopia };
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia};
const char* VisionName(Vision v);

Color Simulate(Color c, Vision v);
Bitmap Simulate(const Bitmap& image, Vision v);
// About 2.3 is the smallest difference anyone notices; 20 and more reads as
// another colour at a glance.
float ColourDistance(Color a, Color b);

}  // namespace sl::test
