#include "platform/physics/detail/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace sl::physics {

UniformGrid::UniformGrid(const GridSettings& settings)
    : settings_(settings),
      invCell_(1.0f / settings.cellSize),
      maxX_(settings.minX + settings.cellsX * settings.cellSize),
      maxZ_(settings.minZ + settings.cellsZ * settings.cellSize),
      cells_(static_cast<std::size_t>(settings.cellsX) * settings.cellsZ) {}


UniformGrid::Place UniformGrid::Locate(const Item& item, const WorldShape* shape, CellRange& r,
                                       std::vector<std::uint32_t>& footprint) const {
  const Bounds& b = item.bounds;
  if (!(b.min.x >= settings_.minX && b.max.x < maxX_ && b.min.z >= settings_.minZ && b.max.z < maxZ_)) {
    return Place::Overflow;
  }
  r = CellsCovering(b);
  const int area = (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
  // A small item's rectangle is nearly as good as its footprint, and cheaper
  // to work out at every move.
  if (area > 16 && shape && shape->kind == ShapeKind::Box) {
    footprint.clear();
    FootprintCells(*shape, r, footprint);
    if (static_cast<int>(footprint.size()) < area) {
      return static_cast<int>(footprint.size()) <= settings_.maxFootprintCells ? Place::Footprint : Place::Overflow;
    }
  }
  return area <= settings_.maxCellsPerItem ? Place::Cells : Place::Overflow;
}

// The footprint of a box on the ground plane is a convex polygon: the
// projection of its corners. Within one row of cells its x extent is reached
// at a corner inside the row or where an edge crosses the row's border, so
// rows are swept with the 8 corners and 12 edges. Slightly widened: a cell
// the box only touches may be listed, never one it overlaps missed.
void UniformGrid::FootprintCells(const WorldShape& box, const CellRange& r, std::vector<std::uint32_t>& out) const {
  float cx[8], cz[8];
  for (int i = 0; i < 8; ++i) {
    Vector3 p = box.center;
    for (int k = 0; k < 3; ++k) p = p + box.axis[k] * ((i >> k & 1) ? box.halfExtents[k] : -box.halfExtents[k]);
    cx[i] = p.x;
    cz[i] = p.z;
  }
  const float pad = 1e-4f * settings_.cellSize;
  for (int z = r.z0; z <= r.z1; ++z) {
    const float lo = CellMinZ(z) - pad, hi = CellMinZ(z) + settings_.cellSize + pad;
    float xmin = std::numeric_limits<float>::infinity(), xmax = -xmin;
    for (int i = 0; i < 8; ++i) {
      if (cz[i] >= lo && cz[i] <= hi) {
        xmin = std::min(xmin, cx[i]);
        xmax = std::max(xmax, cx[i]);
      }
      for (int k = 0; k < 3; ++k) {
        const int j = i | (1 << k);
        if (j == i) continue;  // each edge once: from the corner with bit k clear
        for (float edge : {lo, hi}) {
          if ((cz[i] - edge) * (cz[j] - edge) >= 0 || cz[i] == cz[j]) continue;
          float x = cx[i] + (cx[j] - cx[i]) * ((edge - cz[i]) / (cz[j] - cz[i]));
          xmin = std::min(xmin, x);
          xmax = std::max(xmax, x);
        }
      }
    }
    if (xmin > xmax) continue;
    int a = std::max(r.x0, static_cast<int>(std::floor((xmin - pad - settings_.minX) * invCell_)));
    int b = std::min(r.x1, static_cast<int>(std::floor((xmax + pad - settings_.minX) * invCell_)));
    for (int x = a; x <= b; ++x) out.push_back(static_cast<std::uint32_t>(Index(x, z)));
  }
}

template <typename Fn>
void UniformGrid::ForEachCell(const Slot& s, Fn&& fn) {
  if (s.place == Place::Cells) {
    for (int z = s.range.z0; z <= s.range.z1; ++z)
      for (int x = s.range.x0; x <= s.range.x1; ++x) fn(static_cast<std::uint32_t>(Index(x, z)));
  } else if (s.place == Place::Footprint) {
    for (std::uint32_t c : s.footprint) fn(c);
  }
}

void UniformGrid::RemoveFromCell(std::uint32_t cell, std::uint32_t id) {
  Ids& ids = cells_[cell];
  for (std::uint32_t& it : ids) {
    if (it == id) {
      it = ids.back();
      ids.pop_back();
      return;
    }
  }
}

void UniformGrid::Occupy(Slot& s, std::uint32_t id) {
  if (s.place == Place::Overflow) {
    AddToOverflow(id);
  } else {
    ForEachCell(s, [&](std::uint32_t c) { cells_[c].push_back(id); });
  }
}

void UniformGrid::Vacate(Slot& s, std::uint32_t id) {
  if (s.place == Place::Overflow) {
    RemoveFromOverflow(id);
  } else {
    ForEachCell(s, [&](std::uint32_t c) { RemoveFromCell(c, id); });
  }
  s.place = Place::None;
}

void UniformGrid::AddToOverflow(std::uint32_t id) {
  slots_[id].overflowIndex = static_cast<std::uint32_t>(overflow_.size());
  overflow_.push_back(id);
}

void UniformGrid::RemoveFromOverflow(std::uint32_t id) {
  std::uint32_t at = slots_[id].overflowIndex;
  overflow_[at] = overflow_.back();
  slots_[overflow_[at]].overflowIndex = at;
  overflow_.pop_back();
}

void UniformGrid::Insert(const Item& item, const WorldShape* shape) {
  if (item.id >= slots_.size()) {
    slots_.resize(item.id + 1);
    bounds_.resize(item.id + 1);
    flat_.resize(item.id + 1);
  }
  Slot& s = slots_[item.id];
  bounds_[item.id] = item.bounds;
  flat_[item.id] = FlatOf(item.bounds);
  s.place = Locate(item, shape, s.range, s.footprint);
  Occupy(s, item.id);
  s.liveIndex = static_cast<std::uint32_t>(live_.size());
  live_.push_back(item.id);
}

void UniformGrid::Move(const Item& item, const WorldShape* shape) {
  Slot& s = slots_[item.id];
  bounds_[item.id] = item.bounds;
  flat_[item.id] = FlatOf(item.bounds);
  CellRange r;
  Place place = Locate(item, shape, r, scratch_);
  // Most moves of a walking unit stay within the same cells.
  bool same = place == s.place &&
              (place == Place::Overflow ||
               (place == Place::Cells && r.x0 == s.range.x0 && r.x1 == s.range.x1 && r.z0 == s.range.z0 &&
                r.z1 == s.range.z1) ||
               (place == Place::Footprint && scratch_ == s.footprint));
  if (same) return;
  Vacate(s, item.id);
  s.place = place;
  s.range = r;
  if (place == Place::Footprint) s.footprint.swap(scratch_);
  Occupy(s, item.id);
}

void UniformGrid::Erase(std::uint32_t id) {
  Slot& s = slots_[id];
  if (s.place == Place::None) return;
  Vacate(s, id);
  s.footprint.clear();
  live_[s.liveIndex] = live_.back();
  slots_[live_[s.liveIndex]].liveIndex = s.liveIndex;
  live_.pop_back();
}

}  // namespace sl::physics
