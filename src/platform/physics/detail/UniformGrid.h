// A fixed uniform grid over the ground plane (x, z) that buckets items by
// their bounds. The battlefield is flat, so height is not bucketed. Items
// that leave the grid's area or would span too many cells go to one
// overflow list that every query also visits. Cells hold item ids; the
// bounds live in one array by id, so a move within the same cells is one
// write.
// A long box lying across the grid (a road) is put only in the cells under
// its footprint, not in the whole rectangle of its bounds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/WorldShape.h"

namespace sl::physics {

struct GridSettings {
  // A unit's probe spans 1 to 4 cells of this size; smaller cells cost more
  // in cell visits than they save in item tests.
  float cellSize = 4.0f;
  float minX = -48.0f;
  float minZ = -64.0f;
  int cellsX = 24;
  int cellsZ = 32;
  int maxCellsPerItem = 64;
  // A footprint is cheap to keep even when long: a road across the field.
  int maxFootprintCells = 512;
};

class UniformGrid {
 public:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
  };
  struct Item {
    Bounds bounds;
    std::uint32_t id;
  };
  using Ids = std::vector<std::uint32_t>;

  explicit UniformGrid(const GridSettings& settings = {});

  // Item ids are small dense indices chosen by the caller. `shape`, when
  // given, is the item's exact shape: a box then occupies only the cells its
  // footprint touches.
  void Insert(const Item& item, const WorldShape* shape = nullptr);
  void Move(const Item& item, const WorldShape* shape = nullptr);
  void Erase(std::uint32_t id);

  const Ids& Overflow() const { return overflow_; }
  // Every item, wherever it lives: a query over more cells than the grid
  // holds items is cheaper walking this.
  const Ids& Live() const { return live_; }
  const Ids& Cell(int x, int z) const { return cells_[Index(x, z)]; }
  const Bounds& BoundsOf(std::uint32_t id) const { return bounds_[id]; }
  // The same bounds on the ground plane only, packed for the sweeps' and
  // overlaps' first test (height seldom separates anything on a flat field;
  // the exact test still decides).
  struct Flat {
    float minX, minZ, maxX, maxZ;
    bool Overlaps(const Flat& o) const {
      return (minX <= o.maxX) & (maxX >= o.minX) & (minZ <= o.maxZ) & (maxZ >= o.minZ);
    }
  };
  static Flat FlatOf(const Bounds& b) { return {b.min.x, b.min.z, b.max.x, b.max.z}; }
  const Flat& FlatBoundsOf(std::uint32_t id) const { return flat_[id]; }

  // Cells overlapping the (x, z) extent of bounds, clipped to the grid; empty
  // when the bounds lie outside it.
  CellRange CellsCovering(const Bounds& bounds) const;
  float CellMinX(int x) const { return settings_.minX + x * settings_.cellSize; }
  float CellMinZ(int z) const { return settings_.minZ + z * settings_.cellSize; }
  float CellSize() const { return settings_.cellSize; }

  // Walks the cells a ray crosses in order, calling visit(cellItems, tExit)
  // with the ray parameter where it leaves the cell; stops when visit
  // returns false. Direction must be unit length; maxT may be infinite.
  template <typename Visit>
  void WalkRay(Vector3 origin, Vector3 dir, float maxT, Visit&& visit) const;

 private:
  // Where an item lives: a rectangle of cells, a list of cells (a footprint),
  // or the overflow list.
  enum class Place : std::uint8_t { None, Cells, Footprint, Overflow };
  struct Slot {
    Place place = Place::None;
    CellRange range;
    std::vector<std::uint32_t> footprint;  // cell indices, for Place::Footprint
    std::uint32_t overflowIndex = 0;
    std::uint32_t liveIndex = 0;
  };

  int Index(int x, int z) const { return z * settings_.cellsX + x; }
  // Where an item belongs now (the footprint is filled for Place::Footprint).
  Place Locate(const Item& item, const WorldShape* shape, CellRange& range, std::vector<std::uint32_t>& footprint) const;
  // Cells under a box's footprint within `range`, in row order.
  void FootprintCells(const WorldShape& box, const CellRange& range, std::vector<std::uint32_t>& out) const;
  template <typename Fn>
  void ForEachCell(const Slot& s, Fn&& fn);
  void RemoveFromCell(std::uint32_t cell, std::uint32_t id);
  void Occupy(Slot& s, std::uint32_t id);
  void Vacate(Slot& s, std::uint32_t id);
  void AddToOverflow(std::uint32_t id);
  void RemoveFromOverflow(std::uint32_t id);

  GridSettings settings_;
  float invCell_;
  float maxX_, maxZ_;  // the far edges of the grid's area: every move asks
  std::vector<Ids> cells_;
  std::vector<std::uint32_t> scratch_;
  Ids overflow_;
  Ids live_;
  std::vector<Bounds> bounds_;  // by id
  std::vector<Flat> flat_;      // by id
  std::vector<Slot> slots_;
};

inline UniformGrid::CellRange UniformGrid::CellsCovering(const Bounds& b) const {
  CellRange r;
  // Clamp in float first: the bounds may be huge or infinite.
  // floor(f) for f >= -1 as a truncation, without the library call; still
  // rising with f, so item and query ranges overlap exactly when before.
  auto index = [&](float v, float origin, int count) {
    float f = std::clamp((v - origin) * invCell_, -1.0f, static_cast<float>(count));
    return static_cast<int>(f + 1.0f) - 1;
  };
  r.x0 = std::max(index(b.min.x, settings_.minX, settings_.cellsX), 0);
  r.x1 = std::min(index(b.max.x, settings_.minX, settings_.cellsX), settings_.cellsX - 1);
  r.z0 = std::max(index(b.min.z, settings_.minZ, settings_.cellsZ), 0);
  r.z1 = std::min(index(b.max.z, settings_.minZ, settings_.cellsZ), settings_.cellsZ - 1);
  return r;
}

template <typename Visit>
void UniformGrid::WalkRay(Vector3 origin, Vector3 dir, float maxT, Visit&& visit) const {
  // Clip to the grid's area first (Amanatides-Woo traversal inside it).
  const float x0 = settings_.minX, z0 = settings_.minZ;
  const float x1 = x0 + settings_.cellsX * settings_.cellSize;
  const float z1 = z0 + settings_.cellsZ * settings_.cellSize;
  float tEnter = 0, tLeave = maxT;
  const float o[2] = {origin.x, origin.z}, d[2] = {dir.x, dir.z};
  const float lo[2] = {x0, z0}, hi[2] = {x1, z1};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return;
      continue;
    }
    float ta = (lo[i] - o[i]) / d[i], tb = (hi[i] - o[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    tEnter = std::max(tEnter, ta);
    tLeave = std::min(tLeave, tb);
  }
  if (tEnter > tLeave) return;

  const float px = origin.x + dir.x * tEnter, pz = origin.z + dir.z * tEnter;
  int cx = std::clamp(static_cast<int>(std::floor((px - x0) * invCell_)), 0, settings_.cellsX - 1);
  int cz = std::clamp(static_cast<int>(std::floor((pz - z0) * invCell_)), 0, settings_.cellsZ - 1);
  const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  float nextX = inf, nextZ = inf, deltaX = inf, deltaZ = inf;
  if (std::fabs(dir.x) >= 1e-12f) {
    float edge = CellMinX(cx) + (stepX > 0 ? settings_.cellSize : 0.0f);
    nextX = (edge - origin.x) / dir.x;
    deltaX = settings_.cellSize / std::fabs(dir.x);
  }
  if (std::fabs(dir.z) >= 1e-12f) {
    float edge = CellMinZ(cz) + (stepZ > 0 ? settings_.cellSize : 0.0f);
    nextZ = (edge - origin.z) / dir.z;
    deltaZ = settings_.cellSize / std::fabs(dir.z);
  }
  for (;;) {
    float tExit = std::min({nextX, nextZ, tLeave});
    if (!visit(Cell(cx, cz), tExit)) return;
    if (tExit >= tLeave) return;
    if (nextX < nextZ) {
      cx += stepX;
      nextX += deltaX;
    } else {
      cz += stepZ;
      nextZ += deltaZ;
    }
    if (cx < 0 || cz < 0 || cx >= settings_.cellsX || cz >= settings_.cellsZ) return;
  }
}

}  // namespace sl::physics
