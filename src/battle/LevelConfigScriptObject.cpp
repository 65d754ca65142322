/*
 * Holds a single copy of the campaign layouts with an index from level number to array position.
 * Instance asks the resource cache for the tree on each call and rebuilds the object only when
 * that tree has changed.
 */
#include "battle/LevelConfigScriptObject.h"

#include "battle/LevelConfigFile.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {
std::unique_ptr<LevelConfigScriptObject>& Held() {
  static std::unique_ptr<LevelConfigScriptObject> held;
  return held;
}
}  // namespace

SL_ON_ENGINE_RESET([] { LevelConfigScriptObject::ResetInstance(); });

void LevelConfigScriptObject::ResetInstance() { Held().reset(); }

LevelConfigScriptObject* LevelConfigScriptObject::Instance() {
  // Parsed once: the resource cache hands back the same tree every time.
  std::shared_ptr<const Json> json = LoadLayoutAssetJson(kResourcePath);
  auto& held = Held();
  // Compares the pointers, not the contents. A rebuild frees the old object, and with it the
  // layouts GetLevelByID handed out.
  if (!held || held->source_ != json) {
    held = std::make_unique<LevelConfigScriptObject>();
    if (json) held->levelArr = ReadLayoutAsset(*json, kResourcePath, "levelArr");
    held->source_ = json;
    held->OnEnable();
  }
  return held.get();
}

void LevelConfigScriptObject::OnEnable() {
  if (!levelArr.empty()) InitLevelDic();
}

void LevelConfigScriptObject::InitLevelDic() {
  levelDic.emplace();
  for (std::size_t i = 0; i < levelArr.size(); ++i) (*levelDic)[levelArr[i].LeveleID] = i;
}

const LevelConfig* LevelConfigScriptObject::GetLevelByID(int id) {
  // OnEnable builds no index for an empty asset, so the first lookup does.
  if (!levelDic) InitLevelDic();
  auto it = levelDic->find(id);
  if (it == levelDic->end() || it->second >= levelArr.size()) return nullptr;
  return &levelArr[it->second];
}

}  // namespace sl
