/*
 * Places a widget's active children in a line or a grid and can resize the widget to fit them.
 * Each Arrange works in the same order: measure the block the children take, let FitAndAlign
 * resize the group and find where the block starts, then Place each child. The order matters
 * because alignment depends on the size after fitting. Positions are worked out from the top-left
 * with y downwards, and only Place turns them into the upward y of the transforms.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

SL_REGISTER_COMPONENT(VerticalLayoutGroup);
SL_REGISTER_COMPONENT(HorizontalLayoutGroup);
SL_REGISTER_COMPONENT(GridLayoutGroup);
SL_REGISTER_COMPONENT(ContentSizeFitter);

namespace {

bool ReadAlignment(const TemplateFields& f, const char* key, TextAnchor& out) {
  static const char* kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  std::string s;
  if (!f.Read(key, s)) return false;
  // The index becomes the enum value, so the names must stay in the enum's order. An unknown name
  // reports an error and leaves the old alignment.
  for (int i = 0; i < 9; ++i)
    if (s == kNames[i]) {
      out = static_cast<TextAnchor>(i);
      return true;
    }
  f.Error(key, "expected UpperLeft ... LowerRight");
  return false;
}

}  // namespace

// Keeps the hierarchy order, which is the placing order. Inactive children take no space, and
// children without a RectTransform are left out.
std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children())
    if (t->gameObject()->activeSelf())
      if (auto* rt = dynamic_cast<RectTransform*>(t)) out.push_back(rt);
  return out;
}

void LayoutGroup::Place(RectTransform* child, Vector2 topLeft, Vector2 size) {
  // Anchored to the group's top-left corner, so the position does not
  // depend on the group's own size.
  Vector2 corner{0, 1};
  // The anchored position is that of the pivot. A 100 x 50 child at (10, 20) with its pivot in the
  // middle lands at (60, -45).
  Vector2 pos{topLeft.x + size.x * child->pivot.x, -(topLeft.y + size.y * (1 - child->pivot.y))};
  // This runs every frame, so a child already in place is left alone and its layout is not applied
  // again.
  if (child->anchorMin == corner && child->anchorMax == corner && child->sizeDelta == size &&
      child->anchoredPosition == pos)
    return;
  child->anchorMin = corner;
  child->anchorMax = corner;
  child->sizeDelta = size;
  child->anchoredPosition = pos;
  child->ApplyLayout();
}

Vector2 LayoutGroup::FitAndAlign(Vector2 needed, Vector2 block) {
  RectTransform* rt = gameObject()->rectTransform();
  if (auto* fit = gameObject()->GetComponent<ContentSizeFitter>(); fit && fit->enabled()) {
    Rect r = rt->rect();
    // For a group that stretches with its parent, sizeDelta 0 may mean a width of 300; if 340 is
    // needed, sizeDelta becomes 40, not 340.
    Vector2 size = rt->sizeDelta;
    // sizeDelta is what the anchors leave over: add the difference.
    if (fit->horizontalFit) size.x += needed.x - r.width;
    if (fit->verticalFit) size.y += needed.y - r.height;
    // Differences this small are rounding, and acting on them could resize the group every frame.
    if (std::fabs(size.x - rt->sizeDelta.x) > 1e-4f || std::fabs(size.y - rt->sizeDelta.y) > 1e-4f)
      rt->SetSizeDelta(size);
  }
  // Read again because the fitter may just have changed the size.
  Rect r = rt->rect();
  Vector2 room{r.width - padding.left - padding.right - block.x, r.height - padding.top - padding.bottom - block.y};
  // The anchors run row by row, three to a row: MiddleRight is 5, so column 2 and row 1. In a
  // width of 300 with padding 10 on both sides, a block of 200 leaves 80 of room, and the centre
  // column starts it at 50. A block too big for the group starts at the padding instead of before
  // it.
  int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  return {padding.left + std::max(0.0f, room.x) * col * 0.5f, padding.top + std::max(0.0f, room.y) * row * 0.5f};
}

void LayoutGroup::Deserialize(const TemplateFields& f) {
  std::vector<float> pad;
  if (f.Read("padding", pad)) {
    // A list of another length is reported and the old padding stays.
    if (pad.size() == 4)
      padding = {pad[0], pad[1], pad[2], pad[3]};
    else
      f.Error("padding", "expected [left, right, top, bottom]");
  }
  ReadAlignment(f, "childAlignment", childAlignment);
}

Vector2 LinearLayoutGroup::Arrange() {
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return {};
  auto kids = ActiveChildren();
  float along = 0, across = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Vector2 s{kids[i]->rect().width, kids[i]->rect().height};
    // Spacing goes only between children: three of height 40 with spacing 10 take 140.
    along += (vertical_ ? s.y : s.x) + (i ? spacing : 0);
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  Vector2 block = vertical_ ? Vector2{across, along} : Vector2{along, across};
  Vector2 needed{block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
  Vector2 start = FitAndAlign(needed, block);
  Rect r = rt->rect();
  // Taken after fitting, so expanded children fill the group's new size.
  float inner = vertical_ ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
  float cursor = 0;
  for (RectTransform* k : kids) {
    Vector2 s{k->rect().width, k->rect().height};
    // The choice yields a reference, so this overwrites the size across the line and leaves the
    // size along it as it was.
    if (childForceExpand) (vertical_ ? s.x : s.y) = inner;
    // Within the column (or row), each child follows the alignment too.
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    // Only the coordinate along the line is kept from the common start; the other is replaced for
    // each child below.
    Vector2 at = start;
    if (vertical_) {
      at.x = padding.left + std::max(0.0f, inner - s.x) * col * 0.5f;
      at.y += cursor;
      cursor += s.y + spacing;
    } else {
      at.y = padding.top + std::max(0.0f, inner - s.y) * row * 0.5f;
      at.x += cursor;
      cursor += s.x + spacing;
    }
    Place(k, at, s);
  }
  return needed;
}

void LinearLayoutGroup::Deserialize(const TemplateFields& f) {
  LayoutGroup::Deserialize(f);
  f.Read("spacing", spacing);
  f.Read("childForceExpand", childForceExpand);
}

Vector2 GridLayoutGroup::Arrange() {
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return {};
  auto kids = ActiveChildren();
  int n = static_cast<int>(kids.size());
  int cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need 3 columns. Cells still fill row by row, so the count is
    // an upper limit: 4 children give 2 columns and only 2 rows.
    cols = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
  } else {
    float inner = rt->rect().width - padding.left - padding.right;
    // The last cell needs no spacing after it, so one spacing is added to the width first: cells
    // of 100 with spacing 10 in a width of 320 give 330 / 110 = 3. The small extra keeps rounding
    // from losing a column that fits exactly.
    cols = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
  }
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // With fewer children than columns, only the columns in use count, so a short single row is
  // still centred or right-aligned properly.
  int usedCols = std::min(cols, n);
  Vector2 block{usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
                rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
  Vector2 needed{block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
  Vector2 start = FitAndAlign(needed, block);
  for (int i = 0; i < n; ++i) {
    // In 3 columns, child 4 goes to column 1 of row 1, counting from 0.
    int c = i % cols, r = i / cols;
    Place(kids[static_cast<std::size_t>(i)],
          {start.x + c * (cellSize.x + spacing.x), start.y + r * (cellSize.y + spacing.y)}, cellSize);
  }
  return needed;
}

void GridLayoutGroup::Deserialize(const TemplateFields& f) {
  LayoutGroup::Deserialize(f);
  f.Read("cellSize", cellSize);
  f.Read("spacing", spacing);
  f.Read("constraintCount", constraintCount);
  std::string s;
  if (f.Read("constraint", s)) {
    if (s == "Flexible") constraint = Constraint::Flexible;
    else if (s == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
    else if (s == "FixedRowCount") constraint = Constraint::FixedRowCount;
    else f.Error("constraint", "expected Flexible, FixedColumnCount or FixedRowCount");
  }
}

// The fitter does no resizing itself; these flags are read by FitAndAlign of the layout group on
// the same object.
void ContentSizeFitter::Deserialize(const TemplateFields& f) {
  f.Read("horizontalFit", horizontalFit);
  f.Read("verticalFit", verticalFit);
}

}  // namespace sl
