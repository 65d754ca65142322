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

// A configuration asset's JSON by resource path, shared with the resource
// cache: loading it again hands back the same tree. None when missing or
// malformed (logged).
std::shared_ptr<const Json> LoadLayoutAssetJson(const std::string& resourcePath);
// Its layouts under `key`; none (logged) when the tree is wrong.
std::vector<LevelConfig> ReadLayoutAsset(const Json& json, const std::string& resourcePath, const std::string& key);

// One layout object from a file anywhere on disk.
std::optional<LevelConfig> LoadLayoutFile(const std::filesystem::path& file);

}  // namespace sl
