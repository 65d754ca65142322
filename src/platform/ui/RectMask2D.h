// Clips the widgets below it to its rectangle (a scroll view's viewport).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIStamps.h"

namespace sl {

class RectMask2D : public Behaviour {
 public:
  // The rectangle on screen (the bounding box of its corners), in pixels.
  Rect ScreenRect() const;

 private:
  mutable NearestCanvas canvas_;
};

}  // namespace sl
