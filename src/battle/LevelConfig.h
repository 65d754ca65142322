// One level layout: the scene, the towers in load order (their indices in
// the battle) and the obstacles. Campaign layouts are keyed by level number;
// PVP layouts by opponent count x 1000 + a running number.
#pragma once

#include <tuple>
#include <vector>

#include "battle/LevelBlock.h"
#include "battle/LevelItem.h"

namespace sl {

struct LevelConfig {
  int LeveleID = 0;
  int SceneID = 0;
  std::vector<LevelItem> ItemArr;
  std::vector<LevelBlock> BlockArr;

  static constexpr auto Fields() {
    return std::tuple{Field("LeveleID", &LevelConfig::LeveleID), Field("SceneID", &LevelConfig::SceneID),
                      Field("ItemArr", &LevelConfig::ItemArr), Field("BlockArr", &LevelConfig::BlockArr)};
  }
};

}  // namespace sl
