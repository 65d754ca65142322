// A sprite atlas: PNG pages and a JSON frame list under the resource folder
// ("Atlas/Common" -> Atlas/Common.json, pages beside it):
//   {"pages": [{"file": "Common_0.png"}],
//    "sprites": [{"name": "Btn_Blue", "page": 0, "x": 0, "y": 0, "w": 96, "h": 40,
//                 "border": [12, 12, 12, 12], "pivot": [0.5, 0.5]}]}
// Frame x and y are pixels from the page's top-left corner, as packers
// write them; borders are left, bottom, right, top.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace sl {

class Texture;

class SpriteAtlas {
 public:
  // Reads the atlas files afresh. None, with `error` naming the file and
  // the fault, when the frame list or a page is missing or malformed.
  static std::shared_ptr<SpriteAtlas> Load(std::string_view resourcePath, std::string* error = nullptr);
  // The atlas "Atlas/<name>", loaded once and kept until the engine resets
  // (templates name their sprites as "<atlas>/<sprite>").
  static std::shared_ptr<SpriteAtlas> Shared(std::string_view atlasName);
  // "<atlas>/<sprite>" through the shared atlases; none when missing.
  static std::shared_ptr<const Sprite> FindSprite(std::string_view atlasAndSprite);
  // Whether the atlas of "Atlas/Sprite" loads (a broken one was logged once).
  static bool AtlasOfSpriteLoads(std::string_view atlasAndSprite);
  // How many atlases were read from disk since start (load-once checks).
  static int LoadsFromDisk();

  const std::string& name() const { return name_; }
  std::shared_ptr<const Sprite> GetSprite(std::string_view spriteName) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  std::vector<std::string> SpriteNames() const;
  const std::vector<std::shared_ptr<const Texture>>& pages() const { return pages_; }

 private:
  std::string name_;
  std::vector<std::shared_ptr<const Texture>> pages_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace sl
