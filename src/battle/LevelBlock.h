// One obstacle of a level layout.
#pragma once

#include <string>
#include <tuple>

#include "platform/core/Math.h"
#include "platform/serial/Record.h"

namespace sl {

struct LevelBlock {
  Vector3 ItemPos;
  Vector3 ItemAngle;           // Euler degrees
  std::string ItemPrefabName;  // template under "Prefabs/"

  static constexpr auto Fields() {
    return std::tuple{Field("ItemPos", &LevelBlock::ItemPos), Field("ItemAngle", &LevelBlock::ItemAngle),
                      Field("ItemPrefabName", &LevelBlock::ItemPrefabName)};
  }
};

}  // namespace sl
