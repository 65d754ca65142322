// Builds one layout piece by piece: a tower or an obstacle goes in only
// where it keeps its distance from everything placed before, stays on the
// playable ground and shows on the screen.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FieldCheck.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

// Why draws of a layout failed, for the message when none succeeds.
class Misses {
 public:
  void Add(const std::string& why) { ++count_[why]; }
  std::string Worst(int draws) const {
    std::vector<std::pair<int, std::string>> all;
    for (const auto& [why, n] : count_) all.emplace_back(n, why);
    std::sort(all.rbegin(), all.rend());
    std::string out = "no draw of " + std::to_string(draws) + " fits; mostly";
    for (std::size_t i = 0; i < all.size() && i < 3; ++i)
      out += (i ? ", " : " ") + all[i].second + " (" + std::to_string(all[i].first) + ")";
    return out;
  }

 private:
  std::map<std::string, int> count_;
};

class Placer {
 public:
  // Copies are cheap: try a piece on a copy, keep the copy when it fits.
  Placer(const FieldRules& rules, TemplateShapes& shapes, const BattlefieldView* view)
      : rules_(&rules), shapes_(&shapes), view_(view) {}

  LevelConfig& Layout() { return layout_; }
  // Ground point on the positions' grid.
  Vector3 Snap(Vector2 xz) const;
  // Adds the tower when it fits (its position already snapped).
  bool TryTower(const LevelItem& item);
  bool TryBlock(const LevelBlock& block);

 private:
  bool Shows(const std::string& prefab, Vector3 pos, float yaw, bool readout) const;

  const FieldRules* rules_;
  TemplateShapes* shapes_;
  const BattlefieldView* view_;
  LevelConfig layout_;
  std::vector<GroundBox> towers_, blocks_;
};

}  // namespace sl::levelgen
