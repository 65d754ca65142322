/*
 * Measures widgets by the screen corners of their Graphic and reports misfits as non-fatal gtest
 * expectations, so one call lists all the failures it finds under a root. BoxOf and ScreenOf make
 * the boxes that ExpectReadable compares against.
 */
#include "support/Readable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/UiQuery.h"

namespace sl::test {

ScreenBox ScreenOf(int width, int height) { return {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}}; }

ScreenBox BoxOf(const GameObject* go) {
  Graphic* g = go ? go->GetComponent<Graphic>() : nullptr;
  if (!g) return {};
  auto corners = g->ScreenCorners();
  // Starts from a real corner; starting from zero would stretch the box to the origin.
  ScreenBox b{corners[0], corners[0]};
  for (Vector2 c : corners) {
    b.lo = {std::min(b.lo.x, c.x), std::min(b.lo.y, c.y)};
    b.hi = {std::max(b.hi.x, c.x), std::max(b.hi.y, c.y)};
  }
  return b;
}

int ExpectReadable(const GameObject* root, ScreenBox box, const std::vector<std::string>& skip, bool withRoot) {
  int checked = 0;
  for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    if (!withRoot && g->gameObject() == root) continue;
    const std::string path = UiQuery::PathOf(g->gameObject());
    // A plain substring match on the whole path: "Card" also leaves out "Cards/Icon".
    if (std::any_of(skip.begin(), skip.end(), [&](const std::string& s) { return path.find(s) != std::string::npos; }))
      continue;
    // One pixel of slack on each side absorbs rounding.
    for (Vector2 c : g->ScreenCorners()) {
      EXPECT_GE(c.x, box.lo.x - 1.0f) << path;
      EXPECT_LE(c.x, box.hi.x + 1.0f) << path;
      EXPECT_GE(c.y, box.lo.y - 1.0f) << path;
      EXPECT_LE(c.y, box.hi.y + 1.0f) << path;
    }
    if (auto* t = dynamic_cast<Text*>(g)) {
      // An empty label has had its corners checked but is not added to the count.
      if (t->text.empty()) continue;
      const TextLayoutResult& layout = t->Layout();
      EXPECT_EQ(layout.truncatedLines, 0) << path << " \"" << t->text << "\"";
      EXPECT_LE(layout.width, t->rectTransform()->rect().width + 1.0f) << path << " \"" << t->text << "\"";
      // Dividing by the canvas's own scale leaves just the scaling between canvas and label. Font
      // size 20 at scale factor 0.5 with no further scaling gives 10 pixels, which fails.
      const float pixels = t->fontSize * t->canvas()->scaleFactor() * t->transform()->lossyScale().y /
                           t->canvas()->transform()->lossyScale().y;
      EXPECT_GE(pixels, kMinTextPixels) << path << " \"" << t->text << "\"";
    }
    ++checked;
  }
  return checked;
}

}  // namespace sl::test
