// The order widgets are drawn in: canvas groups by sorting order, then each
// group's hierarchy depth first (parents before children, siblings in
// order). Pointer hits are tested in the reverse of this order.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Canvas;
class Graphic;

struct UIDrawItem {
  Graphic* graphic;
  Canvas* group;       // the canvas whose group it is drawn in
  bool clipped;        // under a RectMask2D
  Rect clip;           // screen pixels, when clipped
};

// Every active, enabled graphic on an active canvas, in draw order. Each
// is told first if its rectangle changed size (Graphic::CheckDimensions).
std::vector<UIDrawItem> CollectUIDrawItems();
// The frame's UI pass, pointer or not: every active canvas refreshed
// (Canvas::RefreshAll), then the size checks of CollectUIDrawItems for the
// same graphics in the same order, without building the list.
void RefreshUIAndCheckSizes();

Rect IntersectRects(Rect a, Rect b);

}  // namespace sl
