// The PVP layouts ("Configs/PVPConfig"), grouped by opponent count: key =
// LeveleID / 1000. A match takes one layout of its group at random.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/LevelConfig.h"
#include "platform/serial/Json.h"

namespace sl {

class PVPConfigScriptObject {
 public:
  static constexpr const char* kResourcePath = "Configs/PVPConfig";

  std::vector<LevelConfig> pvpArr;

  // As LevelConfigScriptObject::Instance.
  static PVPConfigScriptObject* Instance();
  static void ResetInstance();

  void OnEnable();
  void InitDic();
  // A random layout of the group (the engine generator decides); none with
  // the error "the key is not exist<key>" when the group is empty.
  const LevelConfig* GetLevelByKey(int key);
  // Whether the group has a layout (no log).
  bool HasKey(int key) const;
  // The first layout with that id, none when there is none.
  const LevelConfig* GetLevelByID(int id) const;

 private:
  std::optional<std::map<int, std::vector<std::size_t>>> levelDic;
  std::shared_ptr<const Json> source_;
};

}  // namespace sl
