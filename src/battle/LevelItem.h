// One tower of a level layout. During a battle the tower's own copy is live
// state: ItemBlood and ItemColor follow reinforcements and captures.
// ItemBlood = troops, ItemColor = colour 0-4, ItemAttack = kind 0/1/3:
// docs/glossary.md.
#pragma once

#include <string>
#include <tuple>

#include "platform/core/Math.h"
#include "platform/serial/Record.h"

namespace sl {

struct LevelItem {
  Vector3 ItemPos;             // world position; roads and line of sight aim here
  Vector3 ItemAngle;           // world rotation, Euler degrees
  std::string ItemPrefabName;  // template under "Prefabs/"
  int ItemBlood = 0;           // starting troops, 0..64
  int ItemColor = 0;           // owner: 0 Blue (the player), 1 Green, 2 Grey, 3 Red, 4 Yellow
  int ItemAttack = 0;          // kind: 0 soldier tower, 1 tank tower, 3 arrow tower

  static constexpr auto Fields() {
    return std::tuple{Field("ItemPos", &LevelItem::ItemPos), Field("ItemAngle", &LevelItem::ItemAngle),
                      Field("ItemPrefabName", &LevelItem::ItemPrefabName), Field("ItemBlood", &LevelItem::ItemBlood),
                      Field("ItemColor", &LevelItem::ItemColor), Field("ItemAttack", &LevelItem::ItemAttack)};
  }
};

}  // namespace sl
