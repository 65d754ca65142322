// What a player can read: every shown widget under a root lies inside a
// box (the screen, a card), and every label fits its box and is at least
// 14 screen pixels high. Failures name the widget's path.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl {
class GameObject;
}

namespace sl::test {

inline constexpr float kMinTextPixels = 14.0f;

// Screen boxes: lower-left and upper-right corners in screen pixels.
struct ScreenBox {
  Vector2 lo, hi;
};
ScreenBox ScreenOf(int width, int height);
// The screen box of the graphic on `go` (its own rectangle when it has none).
ScreenBox BoxOf(const GameObject* go);

// Checks the shown widgets under `root` (paths containing one of `skip` left
// out; the root's own graphic too unless `withRoot`) against `box`; returns
// how many widgets it checked.
int ExpectReadable(const GameObject* root, ScreenBox box, const std::vector<std::string>& skip = {}, bool withRoot = true);

}  // namespace sl::test
