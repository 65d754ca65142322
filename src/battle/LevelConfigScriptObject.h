// The campaign layouts ("Configs/LevelConfig"), looked up by level number.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/LevelConfig.h"
#include "platform/serial/Json.h"

namespace sl {

class LevelConfigScriptObject {
 public:
  static constexpr const char* kResourcePath = "Configs/LevelConfig";

  std::vector<LevelConfig> levelArr;

  // The loaded asset: read from the resource folder on every access, which
  // hands back the tree it already parsed. A missing or malformed file is
  // logged (file and position) and gives an asset without layouts.
  static LevelConfigScriptObject* Instance();
  static void ResetInstance();

  // Runs when the asset is loaded: the lookup is built if there are layouts.
  void OnEnable();
  // Every layout under its LeveleID, in array order: a later one with the
  // same id wins.
  void InitLevelDic();
  // None when the level has no layout (the caller reports it).
  const LevelConfig* GetLevelByID(int id);

 private:
  std::optional<std::map<int, std::size_t>> levelDic;
  std::shared_ptr<const Json> source_;
};

}  // namespace sl
