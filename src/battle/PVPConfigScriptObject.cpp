/*
 * Keeps the PVP layouts in one shared instance, built on demand, and groups their indices for the
 * random pick. Instance loads the layouts before it calls OnEnable, which builds the groups from
 * them. Layout pointers handed out lead into pvpArr, so they are valid only until the instance is
 * rebuilt or reset.
 */
#include "battle/PVPConfigScriptObject.h"

#include <string>

#include "app/GameTools.h"
#include "battle/LevelConfigFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {
std::unique_ptr<PVPConfigScriptObject>& Held() {
  static std::unique_ptr<PVPConfigScriptObject> held;
  return held;
}
}  // namespace

SL_ON_ENGINE_RESET([] { PVPConfigScriptObject::ResetInstance(); });

void PVPConfigScriptObject::ResetInstance() { Held().reset(); }

PVPConfigScriptObject* PVPConfigScriptObject::Instance() {
  // Parsed once: the resource cache hands back the same tree every time.
  std::shared_ptr<const Json> json = LoadLayoutAssetJson(kResourcePath);
  auto& held = Held();
  // Compares tree addresses, not contents. Holding source_ keeps the old tree alive, so a new one
  // cannot take its address.
  if (!held || held->source_ != json) {
    held = std::make_unique<PVPConfigScriptObject>();
    if (json) held->pvpArr = ReadLayoutAsset(*json, kResourcePath, "pvpArr");
    held->source_ = json;
    held->OnEnable();
  }
  return held.get();
}

void PVPConfigScriptObject::OnEnable() {
  // Without layouts levelDic stays unset, which is why the lookups test it first.
  if (!pvpArr.empty()) InitDic();
}

void PVPConfigScriptObject::InitDic() {
  levelDic.emplace();
  // Integer division truncates: 1999 is key 1, 999 key 0.
  for (std::size_t i = 0; i < pvpArr.size(); ++i) (*levelDic)[pvpArr[i].LeveleID / 1000].push_back(i);
}

const LevelConfig* PVPConfigScriptObject::GetLevelByKey(int key) {
  if (levelDic) {
    auto it = levelDic->find(key);
    if (it != levelDic->end() && !it->second.empty()) {
      int count = static_cast<int>(it->second.size());
      int pick = GameTools::GetRandomArr(0, count)[0];
      // pick counts within the group: for indices {0, 4}, a pick of 1 returns pvpArr[4].
      return &pvpArr[it->second[static_cast<std::size_t>(pick)]];
    }
  }
  Log::Error("the key is not exist" + std::to_string(key));
  return nullptr;
}

bool PVPConfigScriptObject::HasKey(int key) const {
  if (!levelDic) return false;
  auto it = levelDic->find(key);
  return it != levelDic->end() && !it->second.empty();
}

const LevelConfig* PVPConfigScriptObject::GetLevelByID(int id) const {
  for (const LevelConfig& c : pvpArr)
    if (c.LeveleID == id) return &c;
  return nullptr;
}

}  // namespace sl
