// Hands out sprites by atlas name and sprite name, reading each atlas from
// "Atlas/<name>" in the resource folder the first time it is asked for.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

namespace sl {

class AtlasManager : public Singleton<AtlasManager> {
 public:
  // None, with a log line naming the atlas and the sprite, when either is missing.
  std::shared_ptr<const Sprite> LoadSprite(const std::string& atlasName, const std::string& imgName);
  void Dispose() override;

  std::map<std::string, std::shared_ptr<SpriteAtlas>> spriteDic;
};

}  // namespace sl
