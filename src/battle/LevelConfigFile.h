// Reading layout files: the two configuration assets ({"levelArr": [...]},
// {"pvpArr": [...]}) and single layout files (one layout object, as the
// simulator takes them). Every failure is logged naming the file and the
// JSON position, and reads as "no layouts".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/LevelConfig.h"
#include "platform/serial/Json.h"

namespace sl {

// The layouts under `key` of an asset's JSON; false with `error` set.
bool ReadLayoutList(const Json& root, const std::string& key, const std::string& origin,
                    std::vector<LevelConfig>& out, std::string& error);

// A configuration asset by resource path: the parsed JSON (shared with the
// resource cache, so a second load hands back the same tree) and its layouts.
struct LayoutAsset {
  std::shared_ptr<const Json> json;
  std::vector<LevelConfig> layouts;
};
LayoutAsset LoadLayoutAsset(const std::string& resourcePath, const std::string& key);

// One layout object from a file anywhere on disk.
std::optional<LevelConfig> LoadLayoutFile(const std::filesystem::path& file);

}  // namespace sl
