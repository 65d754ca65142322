/*
 * Sorts items into square cells on the x-z plane by their bounds, ignoring height. An item that
 * lies inside the grid and covers few enough cells is copied into each of them; any other goes to
 * one overflow list. slots_, indexed by item id, remembers which of the two holds the item and
 * where, so Move and Erase can find it without searching the grid. An id must therefore be
 * inserted before it is moved or erased.
 */
#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace sl::physics {

UniformGrid::UniformGrid(const GridSettings& settings)
    : settings_(settings),
      invCell_(1.0f / settings.cellSize),
      cells_(static_cast<std::size_t>(settings.cellsX) * settings.cellsZ) {}

// With minX -100 and cell size 4, x = 10 falls in cell floor(110 / 4) = 27. Bounds wholly left of
// the grid give index -1 at both ends, hence x0 = 0 and x1 = -1: an empty range that the cell
// loops skip.
UniformGrid::CellRange UniformGrid::CellsCovering(const Bounds& b) const {
  CellRange r;
  // Clamp in float first: the bounds may be huge or infinite.
  auto index = [&](float v, float origin, int count) {
    float f = std::floor((v - origin) * invCell_);
    return static_cast<int>(std::clamp(f, -1.0f, static_cast<float>(count)));
  };
  r.x0 = std::max(index(b.min.x, settings_.minX, settings_.cellsX), 0);
  r.x1 = std::min(index(b.max.x, settings_.minX, settings_.cellsX), settings_.cellsX - 1);
  r.z0 = std::max(index(b.min.z, settings_.minZ, settings_.cellsZ), 0);
  r.z1 = std::min(index(b.max.z, settings_.minZ, settings_.cellsZ), settings_.cellsZ - 1);
  return r;
}

bool UniformGrid::Fits(const Bounds& b, CellRange& r) const {
  const float x1 = settings_.minX + settings_.cellsX * settings_.cellSize;
  const float z1 = settings_.minZ + settings_.cellsZ * settings_.cellSize;
  // The test is written as a negated "inside" so that NaN bounds, which fail every comparison,
  // also go to overflow.
  if (!(b.min.x >= settings_.minX && b.max.x < x1 && b.min.z >= settings_.minZ && b.max.z < z1)) return false;
  r = CellsCovering(b);
  // An item over x cells 2 to 4 and z cells 5 to 6 needs 3 * 2 = 6 copies. Note that `r` is
  // already overwritten when this limit turns the item down.
  return (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) <= settings_.maxCellsPerItem;
}

namespace {
UniformGrid::Item* FindIn(UniformGrid::Items& items, std::uint32_t id) {
  for (UniformGrid::Item& it : items) {
    if (it.id == id) return &it;
  }
  return nullptr;
}
}  // namespace

void UniformGrid::AddToCells(const Item& item, const CellRange& r) {
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) cells_[z * settings_.cellsX + x].push_back(item);
  }
}

// `r` must be exactly the range the item was added with, since each cell in it is expected to hold
// a copy. The last item fills the gap, so order within a cell is not kept.
void UniformGrid::RemoveFromCells(std::uint32_t id, const CellRange& r) {
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      Items& cell = cells_[z * settings_.cellsX + x];
      *FindIn(cell, id) = cell.back();
      cell.pop_back();
    }
  }
}

void UniformGrid::RefreshInCells(const Item& item, const CellRange& r) {
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) *FindIn(cells_[z * settings_.cellsX + x], item.id) = item;
  }
}

void UniformGrid::AddToOverflow(const Item& item) {
  slots_[item.id].overflowIndex = static_cast<std::uint32_t>(overflow_.size());
  overflow_.push_back(item);
}

void UniformGrid::RemoveFromOverflow(std::uint32_t id) {
  std::uint32_t at = slots_[id].overflowIndex;
  overflow_[at] = overflow_.back();
  // The item moved into the gap must learn its new index. If the erased item was itself last, this
  // and the copy above only touch that item, and the pop removes it.
  slots_[overflow_[at].id].overflowIndex = at;
  overflow_.pop_back();
}

void UniformGrid::Insert(const Item& item) {
  if (item.id >= slots_.size()) slots_.resize(item.id + 1);
  // Taken after the resize, which may move the slots and leave an earlier reference dangling.
  Slot& s = slots_[item.id];
  if (Fits(item.bounds, s.range)) {
    s.place = Place::Cells;
    AddToCells(item, s.range);
  } else {
    s.place = Place::Overflow;
    AddToOverflow(item);
  }
}

void UniformGrid::Move(const Item& item) {
  Slot& s = slots_[item.id];
  // The new range stays in a local because s.range is still needed to find the old copies.
  CellRange r;
  bool fits = Fits(item.bounds, r);
  if (fits && s.place == Place::Cells) {
    // Most moves of a walking unit stay within the same cells.
    if (r.x0 == s.range.x0 && r.x1 == s.range.x1 && r.z0 == s.range.z0 && r.z1 == s.range.z1) {
      // Even when the cells stay the same, every copy holds its own bounds and has to be
      // rewritten.
      RefreshInCells(item, r);
      return;
    }
    RemoveFromCells(item.id, s.range);
  } else if (!fits && s.place == Place::Overflow) {
    overflow_[s.overflowIndex] = item;
    return;
  } else if (s.place == Place::Cells) {
    RemoveFromCells(item.id, s.range);
  } else {
    RemoveFromOverflow(item.id);
  }
  if (fits) {
    s.place = Place::Cells;
    s.range = r;
    AddToCells(item, r);
  } else {
    s.place = Place::Overflow;
    AddToOverflow(item);
  }
}

void UniformGrid::Erase(std::uint32_t id) {
  Slot& s = slots_[id];
  if (s.place == Place::Cells) RemoveFromCells(id, s.range);
  if (s.place == Place::Overflow) RemoveFromOverflow(id);
  // With the place cleared, erasing the same id again does nothing.
  s.place = Place::None;
}

}  // namespace sl::physics
