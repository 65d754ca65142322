/*
 * Looks sprites up in two steps, atlas then image, and keeps each atlas in spriteDic after the
 * first request.
 */
#include "services/AtlasManager.h"

#include "app/RequiredAsset.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace sl {

std::shared_ptr<const Sprite> AtlasManager::LoadSprite(const std::string& atlasName, const std::string& imgName) {
  auto it = spriteDic.find(atlasName);
  if (it == spriteDic.end()) {
    std::string error;
    auto atlas = SpriteAtlas::Load("Atlas/" + atlasName, &error);
    if (!atlas) {
      // Remembered as none: every image of the screens asks again.
      Log::Error("the sprite atlas is not exist" + atlasName + "/" + imgName + " (" + error + ")");
      RequiredAsset::Fail(Resources::FileOf("Atlas/" + atlasName), error, true);
    }
    // Stores a failed load as null too, so a missing atlas is read and reported once, while a
    // missing sprite is logged on each request.
    it = spriteDic.emplace(atlasName, std::move(atlas)).first;
  }
  if (!it->second) return nullptr;
  auto sprite = it->second->GetSprite(imgName);
  if (!sprite) Log::Error("the sprite is not in the atlas" + atlasName + "/" + imgName);
  return sprite;
}

// Also forgets failed atlases, so the next request tries them again.
void AtlasManager::Dispose() { spriteDic.clear(); }

}  // namespace sl
