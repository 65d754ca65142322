// The battle's rules in one place: the owner colours and tower kinds by
// name, the battlefield's layers and the one mask of line of sight, the level
// a troop count gives, who sees whom and which road a tower accepts. Towers,
// the battlefield manager and the bots all ask here. The game's data keeps
// colours and kinds as ints (ItemColor, ItemAttack); these name the values.
// The game's names: docs/glossary.md.
#pragma once

#include <string_view>

namespace sl {

class ItemConfig;

namespace TowerRules {

// Owner colours (a tower's ItemType, a road's, unit's or arrow's colour; the
// tag of the same name and the shader integer "_Index").
inline constexpr int kBlue = 0;  // the player
inline constexpr int kGreen = 1;
inline constexpr int kGrey = 2;  // neutral: never lays roads, never grows
inline constexpr int kRed = 3;
inline constexpr int kYellow = 4;
inline constexpr int kColorCount = 5;

// Tower kinds (ItemAttack): the first two lay roads and send that unit.
inline constexpr int kSoldierTower = 0;
inline constexpr int kTankTower = 1;
inline constexpr int kArrowTower = 3;  // shoots instead of laying roads
// Unit kinds (a road's and a unit's attackType).
inline constexpr int kSoldier = 0;
inline constexpr int kTank = 1;

// Layers of the battlefield.
inline constexpr int kSceneLayer = 6;
inline constexpr int kTowerLayer = 7;
inline constexpr int kUnitLayer = 8;
inline constexpr int kRoadLayer = 9;
inline constexpr int kBlockLayer = 10;
// The masks the battle's queries use.
inline constexpr int kTowersAndBlocks = (1 << kTowerLayer) | (1 << kBlockLayer);  // 1152: what blocks a line of sight
inline constexpr int kTowersAndUnits = (1 << kTowerLayer) | (1 << kUnitLayer);    // 384: what units and arrows meet
inline constexpr int kRoads = 1 << kRoadLayer;                                     // 512: what a cutting swipe hits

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
  return color >= 0 && color < kColorCount ? tags[color] : std::string_view{};
}

// Whether a tower of this kind lays roads (an arrow tower shoots instead).
constexpr bool LaysRoads(int kind) { return kind != kArrowTower; }

// Whether `from` sees `to`: the line between their positions meets `to`
// first among towers and obstacles. (The line starts inside `from`'s own
// collider, which it does not hit.)
bool Sees(const ItemConfig& from, const ItemConfig& to);

// Whether `from` may aim a new road at `to`: another tower, in sight, that
// none of `from`'s roads leads to yet. The player's release and the enemy's
// choice of target both ask this.
bool AcceptsRoad(const ItemConfig& from, const ItemConfig& to);

}  // namespace TowerRules

}  // namespace sl
