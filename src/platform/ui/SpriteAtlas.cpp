/*
 * Turns a JSON frame list and its page images into sprites that can be looked up by name. Load
 * does all the reading and checking and gives up at the first fault, so a caller gets a complete
 * atlas or none. Shared keeps one result per atlas name in a process-wide map, failures included,
 * and FindSprite and AtlasOfSpriteLoads go through it. The map is emptied when the engine resets.
 */
#include "platform/ui/SpriteAtlas.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/image/Image.h"
#include "platform/image/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/serial/Json.h"

namespace sl {
namespace {

// Counts loads that ran to the end; a failed one returns before the increment.
int g_loads = 0;

// The map may hold null pointers, each standing for an atlas that failed to load. The transparent
// comparator lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& SharedAtlases() {
  static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
  return atlases;
}
// Drops the map's references only; an atlas or sprite still held elsewhere lives on through its
// shared pointer.
SL_ON_ENGINE_RESET([] { SharedAtlases().clear(); });

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Leaves `out` untouched when the key is absent or not a number, so the caller's initial value
// serves as the default.
bool ReadNumber(const Json& j, const char* key, float& out) {
  if (!j.contains(key) || !j[key].is_number()) return false;
  out = j[key].get<float>();
  return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath, std::string* error) {
  std::string file = std::string(resourcePath) + ".json";
  auto json = Resources::LoadJson(resourcePath);
  if (!json) {
    // A specific problem, such as a parse fault, is passed on as it is; an empty or plain
    // "missing" one is replaced by a message naming the file.
    std::string problem = Resources::Problem(resourcePath);
    Fail(error, problem.empty() || problem == "missing" ? Resources::FileOf(resourcePath) + ": the atlas is missing"
                                                        : problem);
    return nullptr;
  }
  const Json& root = *json;
  if (!root.is_object() || !root.contains("pages") || !root["pages"].is_array() || !root.contains("sprites") ||
      !root["sprites"].is_array()) {
    Fail(error, file + ": expected {\"pages\": [...], \"sprites\": [...]}");
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  // Page files are named relative to the frame list: "Atlas/Common" gives the folder "Atlas" and
  // the name "Common", so "Common_0.png" is read from "Atlas/Common_0.png".
  std::filesystem::path folder = std::filesystem::path(std::string(resourcePath)).parent_path();
  atlas->name_ = std::filesystem::path(std::string(resourcePath)).filename().string();

  const Json& pages = root["pages"];
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Json& p = pages[i];
    if (!p.is_object() || !p.contains("file") || !p["file"].is_string()) {
      Fail(error, file + ": /pages/" + std::to_string(i) + ": expected {\"file\": \"...\"}");
      return nullptr;
    }
    std::string page = (folder / p["file"].get<std::string>()).generic_string();
    auto bytes = Resources::ReadBytes(page);
    if (!bytes) {
      Fail(error, "the atlas page is missing: " + page);
      return nullptr;
    }
    std::string why;
    auto bmp = Bitmap::Decode(*bytes, &why);
    if (!bmp) {
      Fail(error, "the atlas page is not a PNG: " + page + ": " + why);
      return nullptr;
    }
    // Pages keep the order of the list, because a sprite's "page" is an index into it. They must
    // all be loaded before the sprites, whose frames are checked against the page sizes.
    atlas->pages_.push_back(Texture::FromBitmap(*bmp, page));
  }

  const Json& sprites = root["sprites"];
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Json& s = sprites[i];
    std::string where = file + ": /sprites/" + std::to_string(i);
    Sprite sp;
    float x = 0, y = 0, w = 0, h = 0, page = 0;
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !ReadNumber(s, "x", x) ||
        !ReadNumber(s, "y", y) || !ReadNumber(s, "w", w) || !ReadNumber(s, "h", h)) {
      Fail(error, where + ": expected name, x, y, w and h");
      return nullptr;
    }
    // The page is optional: without it the value stays 0, the first page.
    ReadNumber(s, "page", page);
    auto pi = static_cast<std::size_t>(page);
    if (page < 0 || pi >= atlas->pages_.size()) {
      Fail(error, where + ": page out of range");
      return nullptr;
    }
    const auto& tex = atlas->pages_[pi];
    float pw = static_cast<float>(tex->width()), ph = static_cast<float>(tex->height());
    // A frame may touch the page's edges but not cross them, and must have an area. On a page 256
    // wide, x 160 with w 96 just fits.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > pw || y + h > ph) {
      Fail(error, where + ": frame outside its page");
      return nullptr;
    }
    sp.name = s["name"].get<std::string>();
    sp.texture = tex;
    // Frames are measured from the top of the page, sprites from the bottom. On a page 256 high, y
    // 10 and h 40 give 256 - 10 - 40 = 206, and v starts at 206 / 256.
    float bottom = ph - y - h;
    sp.pixelRect = {x, bottom, w, h};
    sp.uv = {x / pw, bottom / ph, w / pw, h / ph};
    // A border that is absent or not an array of four leaves the default in place, while four
    // entries with a non-number among them fail the whole atlas.
    if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
      const Json& b = s["border"];
      for (int k = 0; k < 4; ++k)
        if (!b[static_cast<std::size_t>(k)].is_number()) {
          Fail(error, where + ": border expects four numbers");
          return nullptr;
        }
      sp.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    // A pivot of another shape is passed over without an error and the centre stays.
    if (s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2 && s["pivot"][0].is_number() &&
        s["pivot"][1].is_number())
      sp.pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
    // Copied out first, since the sprite and its name are moved away in the next statement. When
    // two sprites share a name, the later one replaces the earlier.
    std::string key = sp.name;
    atlas->sprites_[key] = std::make_shared<const Sprite>(std::move(sp));
  }
  ++g_loads;
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Shared(std::string_view atlasName) {
  auto& all = SharedAtlases();
  // A remembered failure is found here too and returned as null, without touching the disk.
  if (auto it = all.find(atlasName); it != all.end()) return it->second;
  std::string error;
  auto atlas = Load("Atlas/" + std::string(atlasName), &error);
  // A broken atlas is remembered as none: logged once, not read again (a
  // frame list that is not JSON was logged by the resource loader).
  if (!atlas && error != Resources::Problem("Atlas/" + std::string(atlasName))) Log::Error(error);
  all.emplace(std::string(atlasName), atlas);
  return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlas::FindSprite(std::string_view atlasAndSprite) {
  // Splits at the last slash, so the atlas part may contain slashes itself: "UI/Common/Btn" means
  // sprite "Btn" of atlas "UI/Common". Without a slash there is no atlas to ask.
  std::size_t slash = atlasAndSprite.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  auto atlas = Shared(atlasAndSprite.substr(0, slash));
  return atlas ? atlas->GetSprite(atlasAndSprite.substr(slash + 1)) : nullptr;
}

bool SpriteAtlas::AtlasOfSpriteLoads(std::string_view atlasAndSprite) {
  std::size_t slash = atlasAndSprite.rfind('/');
  return slash != std::string_view::npos && Shared(atlasAndSprite.substr(0, slash)) != nullptr;
}

int SpriteAtlas::LoadsFromDisk() { return g_loads; }

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  // The names come out sorted, as the map keeps its keys in order.
  for (const auto& [n, s] : sprites_) names.push_back(n);
  return names;
}

}  // namespace sl
