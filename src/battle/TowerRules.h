// Rules shared by towers, roads and units: the level a troop count gives,
// and the tag of each owner colour. Colours, kinds and layers by number:
// docs/glossary.md.
#pragma once

#include <string_view>

namespace sl {

namespace TowerRules {

// Troops 1..9 -> level 1, 10..29 -> 2, 30 and more -> 3; an empty tower
// keeps `current`.
constexpr int LevelForBlood(int blood, int current) {
  if (blood <= 0) return current;
  if (blood < 10) return 1;
  if (blood < 30) return 2;
  return 3;
}

// "Blue", "Green", "Grey", "Red", "Yellow" for colours 0..4; empty otherwise.
constexpr std::string_view ColorTag(int color) {
  constexpr std::string_view tags[] = {"Blue", "Green", "Grey", "Red", "Yellow"};
  return color >= 0 && color < 5 ? tags[color] : std::string_view{};
}

inline constexpr int kBlue = 0;
inline constexpr int kGrey = 2;
inline constexpr int kArrowTower = 3;  // ItemAttack of a tower that shoots instead of laying roads

// Layers of the battlefield.
inline constexpr int kSceneLayer = 6;
inline constexpr int kTowerLayer = 7;
inline constexpr int kUnitLayer = 8;
inline constexpr int kRoadLayer = 9;
inline constexpr int kBlockLayer = 10;

}  // namespace TowerRules

}  // namespace sl
