/*
 * Opens sprite atlases on demand and keeps them in spriteDic, so further sprites of an atlas come
 * from memory. Once Dispose empties the map, the next LoadSprite reads the atlas files again.
 */
#include "services/AtlasManager.h"

#include "platform/core/Log.h"

namespace sl {

std::shared_ptr<const Sprite> AtlasManager::LoadSprite(const std::string& atlasName, const std::string& imgName) {
  auto it = spriteDic.find(atlasName);
  if (it == spriteDic.end()) {
    std::string error;
    auto atlas = SpriteAtlas::Load("Atlas/" + atlasName, &error);
    if (!atlas) {
      // Not remembered: a later call tries the files again.
      Log::Error("the sprite atlas is not exist" + atlasName + "/" + imgName + " (" + error + ")");
      return nullptr;
    }
    it = spriteDic.emplace(atlasName, std::move(atlas)).first;
  }
  auto sprite = it->second->GetSprite(imgName);
  if (!sprite) Log::Error("the sprite is not in the atlas" + atlasName + "/" + imgName);
  return sprite;
}

void AtlasManager::Dispose() { spriteDic.clear(); }

}  // namespace sl
