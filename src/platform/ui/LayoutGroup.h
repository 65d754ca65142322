// Automatic placement of a widget's active children: in a column, a row or
// a grid (list items in scroll views). With a ContentSizeFitter on the same
// object the group also takes the size its children need, so a scroll
// view's content grows with its items. Placement runs after Update each
// frame, and at once through Arrange().
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/text/TextLayout.h"

namespace sl {

class RectTransform;

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  LayoutPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now; returns the size they need (padding included).
  virtual Vector2 Arrange() = 0;

  void LateUpdate() override { Arrange(); }
  void Deserialize(const TemplateFields& fields) override;

 protected:
  std::vector<RectTransform*> ActiveChildren() const;
  // Puts a child's top-left corner at (x, y) measured from the group's
  // top-left corner (y downwards), sized `size`.
  static void Place(RectTransform* child, Vector2 topLeft, Vector2 size);
  // Applies the fitter (if any) and returns where a block of `block` size
  // starts inside the padded area, by the child alignment.
  Vector2 FitAndAlign(Vector2 needed, Vector2 block);
};

// Children one under the other (vertical) or side by side (horizontal).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // The children take the group's full width (vertical) or height (horizontal).
  bool childForceExpand = false;

  Vector2 Arrange() override;
  void Deserialize(const TemplateFields& fields) override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Fixed-size cells, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  Vector2 Arrange() override;
  void Deserialize(const TemplateFields& fields) override;
};

// Resizes its object to what its layout group needs, along the chosen axes.
class ContentSizeFitter : public Behaviour {
 public:
  bool horizontalFit = false;
  bool verticalFit = true;
  void Deserialize(const TemplateFields& fields) override;
};

}  // namespace sl
