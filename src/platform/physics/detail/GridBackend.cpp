// The fast backend: a uniform grid as broadphase and the exact analytic
// tests of Narrowphase.h. One sphere cast of a unit touches a handful of
// cells, so a step of a thousand units stays far inside its budget.
#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <cmath>
#include <limits>

#include "platform/physics/detail/CollisionBackend.h"
#include "platform/physics/detail/Narrowphase.h"

namespace sl::physics {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Bounds of a sphere swept over [0, length]; safe for infinite lengths.
Bounds SweepBounds(const Vector3& o, const Vector3& d, float length, float r) {
  Bounds b{o, o};
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    float end = std::isinf(length) ? (d[i] > 0 ? kInf : -kInf) : o[i] + d[i] * length;
    b.min[i] = std::min(b.min[i], end);
    b.max[i] = std::max(b.max[i], end);
  }
  Vector3 rv{r, r, r};
  return {b.min - rv, b.max + rv};
}

// Whether the (x, z) path of a sweep passes within r of a cell rectangle
// (tested against the rectangle grown by r: conservative at its corners).
bool PathNearRect(const Vector3& o, const Vector3& d, float length, float r, float x0, float z0, float size) {
  float tmin = 0, tmax = length;
  const float od[2][2] = {{o.x, d.x}, {o.z, d.z}};
  const float lo[2] = {x0 - r, z0 - r};
  for (int i = 0; i < 2; ++i) {
    float oi = od[i][0], di = od[i][1];
    float hi = lo[i] + size + 2 * r;
    if (std::fabs(di) < 1e-12f) {
      if (oi < lo[i] || oi > hi) return false;
      continue;
    }
    float ta = (lo[i] - oi) / di, tb = (hi - oi) / di;
    if (ta > tb) std::swap(ta, tb);
    tmin = std::max(tmin, ta);
    tmax = std::min(tmax, tb);
    if (tmin > tmax) return false;
  }
  return true;
}

// Slab test of a ray against an item's bounds, with the direction's inverse
// precomputed: cheaper than the exact test, and most items it rejects (a
// camera ray passes high above the units of most cells it crosses).
struct RaySlab {
  Vector3 o, inv;
  RaySlab(const Vector3& origin, const Vector3& dir) : o(origin) {
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0 ? kInf : 1.0f / dir[i];
  }
  bool Crosses(const Bounds& b, float maxT) const {
    float tmin = 0, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
      float t1 = (b.min[i] - o[i]) * inv[i], t2 = (b.max[i] - o[i]) * inv[i];
      // An axis the ray runs parallel to gives NaN or infinities: only the
      // origin's own coordinate decides then.
      if (inv[i] == kInf) {
        if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
        continue;
      }
      tmin = std::max(tmin, std::min(t1, t2));
      tmax = std::min(tmax, std::max(t1, t2));
    }
    return tmin <= tmax;
  }
};

// One grid per layer: a query visits only the layers in its mask, so a
// unit's probe never walks the roads it stands on. A layer some query leaves
// a group out of is split into one grid per group from then on, so a unit's
// probe never walks the units of its own side either; the layers no query
// skips in stay one grid (every group more is a grid more to visit).
class GridBackend final : public CollisionBackend {
 public:
  explicit GridBackend(const GridSettings& settings) : settings_(settings) {}

  void Insert(ColliderId id, const WorldShape& shape, const Bounds& bounds, int layer, int group) override {
    std::uint32_t slot = SlotOf(id);
    if (slot >= entries_.size()) {
      entries_.resize(slot + 1);
      stamps_.resize(slot + 1, 0);
    }
    entries_[slot] = Entry{shape, id, layer, group};
    AddTo(layer, GridGroup(layer, group), {bounds, slot}, &entries_[slot].shape);
  }

  void Update(ColliderId id, const WorldShape& shape, const Bounds& bounds, int layer, int group) override {
    std::uint32_t slot = SlotOf(id);
    Entry& e = entries_[slot];
    const int gridGroup = GridGroup(layer, group);
    if (e.layer != layer || GridGroup(e.layer, e.group) != gridGroup) {
      RemoveFrom(e.layer, GridGroup(e.layer, e.group), slot);
      Insert(id, shape, bounds, layer, group);
      return;
    }
    e.shape = shape;
    e.id = id;
    e.group = group;
    GridAt(layer, gridGroup).Move({bounds, slot}, &e.shape);
  }

  void Erase(ColliderId id) override {
    const Entry& e = entries_[SlotOf(id)];
    RemoveFrom(e.layer, GridGroup(e.layer, e.group), SlotOf(id));
  }

  std::optional<Hit> RayCastClosest(const Vector3& o, const Vector3& d, float maxDistance,
                                    std::uint32_t mask) const override {
    const std::uint32_t stamp = NextStamp();
    const RaySlab slab(o, d);
    std::optional<Hit> best;
    auto test = [&](const UniformGrid& grid, std::uint32_t id) {
      float reach = best ? best->distance : maxDistance;
      if (!slab.Crosses(grid.BoundsOf(id), reach) || !Take(id, stamp)) return;
      const Entry& e = entries_[id];
      Contact c;
      if (!RayCast(e.shape, o, d, reach, c)) return;
      if (best && (c.distance > best->distance || (c.distance == best->distance && e.id > best->collider))) return;
      best = Hit{e.id, 0, c.point, c.normal, c.distance};
    };
    ForEachGrid(mask, [&](const UniformGrid& grid) {
      for (std::uint32_t id : grid.Overflow()) test(grid, id);
      // Cells come in ray order: once the best hit lies before a cell's exit,
      // nothing further along can beat it.
      grid.WalkRay(o, d, maxDistance, [&](const UniformGrid::Ids& cell, float tExit) {
        for (std::uint32_t id : cell) test(grid, id);
        return !(best && best->distance <= tExit);
      });
    });
    return best;
  }

  void RayCastAll(const Vector3& o, const Vector3& d, float maxDistance, std::uint32_t mask,
                  std::vector<Hit>& out) const override {
    const std::uint32_t stamp = NextStamp();
    const RaySlab slab(o, d);
    auto test = [&](const UniformGrid& grid, std::uint32_t id) {
      if (!slab.Crosses(grid.BoundsOf(id), maxDistance) || !Take(id, stamp)) return;
      const Entry& e = entries_[id];
      Contact c;
      if (RayCast(e.shape, o, d, maxDistance, c)) out.push_back({e.id, 0, c.point, c.normal, c.distance});
    };
    ForEachGrid(mask, [&](const UniformGrid& grid) {
      for (std::uint32_t id : grid.Overflow()) test(grid, id);
      grid.WalkRay(o, d, maxDistance, [&](const UniformGrid::Ids& cell, float) {
        for (std::uint32_t id : cell) test(grid, id);
        return true;
      });
    });
  }

  void SphereCastAll(const Vector3& o, float r, const Vector3& d, float maxDistance, std::uint32_t mask,
                     bool startOverlaps, const GroupFilter& skip, std::vector<Hit>& out) const override {
    const std::uint32_t stamp = NextStamp();
    const Bounds sweep = SweepBounds(o, d, maxDistance, r);
    const UniformGrid::Flat flatSweep = UniformGrid::FlatOf(sweep);
    // The exact test, for what passes the cheap bounds test below.
    auto narrow = [&](std::uint32_t id) {
      const Entry& e = entries_[id];
      Contact c;
      switch (SphereCast(e.shape, o, r, d, maxDistance, c)) {
        case SweepResult::Miss: break;
        case SweepResult::StartsOverlapping:
          if (startOverlaps) out.push_back(StartOverlapHit(e.id, o, d));
          break;
        case SweepResult::Hit: out.push_back({e.id, 0, c.point, c.normal, c.distance}); break;
      }
    };
    auto test = [&](const UniformGrid& grid, std::uint32_t id) {
      if (Take(grid, id, stamp, flatSweep)) narrow(id);
    };
    // Every grid has the same cells: the range is worked out once, for the
    // first grid with items in it.
    UniformGrid::CellRange range;
    bool ranged = false, cull = false;
    ForEachGrid(mask, skip, [&](const UniformGrid& grid) {
      if (grid.Live().empty()) return;
      if (!ranged) {
        range = grid.CellsCovering(sweep);
        // A long diagonal sweep covers a wide rectangle of cells; skip the
        // ones its path does not come near.
        cull = (range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1) > 9;
        ranged = true;
      }
      VisitRange(grid, range, test, [&](int x, int z) {
        return !cull || PathNearRect(o, d, maxDistance, r, grid.CellMinX(x), grid.CellMinZ(z), grid.CellSize());
      });
    });
  }

  void Overlap(const WorldShape& query, std::uint32_t mask, std::vector<ColliderId>& out) const override {
    VisitNear(query, mask, GroupFilter{}, [&](const Entry& e) {
      if (Overlaps(e.shape, query)) out.push_back(e.id);
    });
  }

  // The candidates are what passes the cheap test on the ground plane.
  void OverlapCandidates(const WorldShape& query, std::uint32_t mask, const GroupFilter& skip,
                         std::vector<ColliderId>& out) const override {
    VisitNear(query, mask, skip, [&](const Entry& e) { out.push_back(e.id); });
  }
  bool Confirms(ColliderId candidate, const WorldShape& query) const override {
    return Overlaps(entries_[SlotOf(candidate)].shape, query);
  }

 private:
  struct Entry {
    WorldShape shape;
    ColliderId id = kNoCollider;
    int layer = 0;
    int group = 0;
  };

  // Calls visit(entry) once for each collider on the layers of `mask`, but
  // those `skip` names, whose ground-plane bounds meet the query's.
  template <typename Visit>
  void VisitNear(const WorldShape& query, std::uint32_t mask, const GroupFilter& skip, Visit&& visit) const {
    const std::uint32_t stamp = NextStamp();
    const Bounds qb = BoundsOf(query);
    const UniformGrid::Flat flatQuery = UniformGrid::FlatOf(qb);
    auto test = [&](const UniformGrid& grid, std::uint32_t id) {
      if (Take(grid, id, stamp, flatQuery)) visit(entries_[id]);
    };
    UniformGrid::CellRange range;
    bool ranged = false;
    ForEachGrid(mask, skip, [&](const UniformGrid& grid) {
      if (grid.Live().empty()) return;
      if (!ranged) range = grid.CellsCovering(qb), ranged = true;  // the same cells in every grid
      VisitRange(grid, range, test, [](int, int) { return true; });
    });
  }

  static std::size_t GridIndex(int layer, int group) {
    return static_cast<std::size_t>(layer) * kGroupCount + static_cast<std::size_t>(group);
  }
  UniformGrid& GridAt(int layer, int group) const { return *grids_[GridIndex(layer, group)]; }
  // The grid group an entry of `group` lives in: group 0 on a layer not split.
  int GridGroup(int layer, int group) const { return (splitLayers_ & LayerBit(layer)) ? group : 0; }
  UniformGrid& GridOf(int layer, int group) const {
    auto& g = grids_[GridIndex(layer, group)];
    if (!g) {
      g = std::make_unique<UniformGrid>(settings_);
      usedLayers_ |= LayerBit(layer);
    }
    return *g;
  }
  // Grids go in and out of heldGroups_ as they fill and empty.
  void AddTo(int layer, int group, const UniformGrid::Item& item, const WorldShape* shape) const {
    GridOf(layer, group).Insert(item, shape);
    heldGroups_[static_cast<std::size_t>(layer)] |= 1u << group;
  }
  void RemoveFrom(int layer, int group, std::uint32_t slot) const {
    UniformGrid& grid = GridAt(layer, group);
    grid.Erase(slot);
    if (grid.Live().empty()) heldGroups_[static_cast<std::size_t>(layer)] &= ~(1u << group);
  }

  // Whether a query over `range` should test every item of the grid
  // instead: a tower's wide search of a thinly peopled layer, or any query
  // of a grid of a very few items. (Up to 16 measured no better: a
  // probe's two or four cells hold fewer items than a layer of towers.)
  static bool WalkAll(const UniformGrid& grid, const UniformGrid::CellRange& range) {
    const long cells = static_cast<long>(range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1);
    const long items = static_cast<long>(grid.Live().size());
    return items < cells || items <= kFewItems;
  }
  static constexpr long kFewItems = 4;

  // Calls test(grid, id) for each item that may lie within `range` (an item
  // in several cells more than once: the stamps sort that out); cells for
  // which near(x, z) is false are skipped.
  template <typename Test, typename Near>
  static void VisitRange(const UniformGrid& grid, const UniformGrid::CellRange& range, Test& test, Near&& near) {
    if (WalkAll(grid, range)) {
      for (std::uint32_t id : grid.Live()) test(grid, id);
      return;
    }
    for (std::uint32_t id : grid.Overflow()) test(grid, id);
    for (int z = range.z0; z <= range.z1; ++z) {
      for (int x = range.x0; x <= range.x1; ++x) {
        const UniformGrid::Ids& cell = grid.Cell(x, z);
        if (cell.empty() || !near(x, z)) continue;
        for (std::uint32_t id : cell) test(grid, id);
      }
    }
  }

  // Calls fn(grid) for each grid of the layers in `mask`, but those `skip` names.
  template <typename Fn>
  void ForEachGrid(std::uint32_t mask, const GroupFilter& skip, Fn&& fn) const {
    if (std::uint32_t unsplit = skip.layers & mask & ~splitLayers_) Split(unsplit);
    for (std::uint32_t m = mask & usedLayers_; m; m &= m - 1) {
      const int layer = std::countr_zero(m);
      std::uint32_t groups = heldGroups_[static_cast<std::size_t>(layer)];
      if (skip.layers & LayerBit(layer)) groups &= ~(1u << skip.group);
      for (; groups; groups &= groups - 1) fn(GridAt(layer, std::countr_zero(groups)));
    }
  }
  template <typename Fn>
  void ForEachGrid(std::uint32_t mask, Fn&& fn) const {
    ForEachGrid(mask, GroupFilter{}, fn);
  }

  // Splits the grid of each layer in `layers` by group: the entries of other
  // groups than 0 move to grids of their own.
  void Split(std::uint32_t layers) const {
    splitLayers_ |= layers;
    for (std::uint32_t m = layers; m; m &= m - 1) {
      const int layer = std::countr_zero(m);
      if (!grids_[GridIndex(layer, 0)]) continue;
      UniformGrid& merged = GridAt(layer, 0);
      const UniformGrid::Ids ids = merged.Live();  // a copy: erasing reorders the list
      for (std::uint32_t slot : ids) {
        const Entry& e = entries_[slot];
        if (e.group == 0) continue;
        RemoveFrom(layer, 0, slot);
        AddTo(layer, e.group, {BoundsOf(e.shape), slot}, &e.shape);
      }
    }
  }

  std::uint32_t NextStamp() const {
    if (++stamp_ == 0) {
      std::fill(stamps_.begin(), stamps_.end(), 0);
      stamp_ = 1;
    }
    return stamp_;
  }

  // Whether a query visits this item now: the first time (a collider
  // spanning several cells is tested once per query).
  bool Take(std::uint32_t id, std::uint32_t stamp) const {
    if (stamps_[id] == stamp) return false;
    stamps_[id] = stamp;
    return true;
  }
  // The same for a query with bounds; the cheap test (on the ground plane)
  // comes before the stamp.
  bool Take(const UniformGrid& grid, std::uint32_t id, std::uint32_t stamp, const UniformGrid::Flat& query) const {
    return grid.FlatBoundsOf(id).Overlaps(query) && Take(id, stamp);
  }

  GridSettings settings_;
  // The grids index entries_; a query may reorganise them (Split), hence mutable.
  // By layer and group (GridIndex), made when first used.
  mutable std::array<std::unique_ptr<UniformGrid>, std::size_t{kLayerCount} * kGroupCount> grids_;
  mutable std::uint32_t usedLayers_ = 0;                         // the layers that have a grid
  // By layer: the groups whose grid holds colliders; an empty grid is never visited.
  mutable std::array<std::uint32_t, kLayerCount> heldGroups_{};
  mutable std::uint32_t splitLayers_ = 0;                        // the layers with one grid per group
  std::vector<Entry> entries_;
  mutable std::vector<std::uint32_t> stamps_;  // by slot: the query that last took it
  mutable std::uint32_t stamp_ = 0;
};

}  // namespace

std::unique_ptr<CollisionBackend> MakeGridBackend(const GridSettings& settings) {
  return std::make_unique<GridBackend>(settings);
}

}  // namespace sl::physics
