#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace sl::physics {

UniformGrid::UniformGrid(const GridSettings& settings)
    : settings_(settings),
      invCell_(1.0f / settings.cellSize),
      cells_(static_cast<std::size_t>(settings.cellsX) * settings.cellsZ) {}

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
  if (!(b.min.x >= settings_.minX && b.max.x < x1 && b.min.z >= settings_.minZ && b.max.z < z1)) return false;
  r = CellsCovering(b);
  return (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) <= settings_.maxCellsPerItem;
}

void UniformGrid::AddToCells(std::uint32_t item, const CellRange& r) {
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) cells_[z * settings_.cellsX + x].push_back(item);
  }
}

void UniformGrid::RemoveFromCells(std::uint32_t item, const CellRange& r) {
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      auto& cell = cells_[z * settings_.cellsX + x];
      auto it = std::find(cell.begin(), cell.end(), item);
      *it = cell.back();
      cell.pop_back();
    }
  }
}

void UniformGrid::AddToOverflow(std::uint32_t item) {
  slots_[item].overflowIndex = static_cast<std::uint32_t>(overflow_.size());
  overflow_.push_back(item);
}

void UniformGrid::RemoveFromOverflow(std::uint32_t item) {
  std::uint32_t at = slots_[item].overflowIndex;
  overflow_[at] = overflow_.back();
  slots_[overflow_[at]].overflowIndex = at;
  overflow_.pop_back();
}

void UniformGrid::Insert(std::uint32_t item, const Bounds& bounds) {
  if (item >= slots_.size()) slots_.resize(item + 1);
  Slot& s = slots_[item];
  if (Fits(bounds, s.range)) {
    s.place = Place::Cells;
    AddToCells(item, s.range);
  } else {
    s.place = Place::Overflow;
    AddToOverflow(item);
  }
}

void UniformGrid::Move(std::uint32_t item, const Bounds& bounds) {
  Slot& s = slots_[item];
  CellRange r;
  bool fits = Fits(bounds, r);
  if (fits && s.place == Place::Cells) {
    // Most moves of a walking unit stay within the same cells.
    if (r.x0 == s.range.x0 && r.x1 == s.range.x1 && r.z0 == s.range.z0 && r.z1 == s.range.z1) return;
    RemoveFromCells(item, s.range);
  } else if (!fits && s.place == Place::Overflow) {
    return;
  } else if (s.place == Place::Cells) {
    RemoveFromCells(item, s.range);
  } else {
    RemoveFromOverflow(item);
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

void UniformGrid::Erase(std::uint32_t item) {
  Slot& s = slots_[item];
  if (s.place == Place::Cells) RemoveFromCells(item, s.range);
  if (s.place == Place::Overflow) RemoveFromOverflow(item);
  s.place = Place::None;
}

}  // namespace sl::physics
