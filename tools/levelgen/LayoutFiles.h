// Layouts on disk: the two configuration assets, one layout a line, and the
// single-layout files of pinned levels (one tower a line, for hand editing).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/LevelConfig.h"

namespace sl::levelgen {

// {"levelArr": [...]} or {"pvpArr": [...]}, whole numbers written as such.
std::string AssetText(const std::string& key, const std::vector<LevelConfig>& layouts);
std::string LayoutText(const LevelConfig& layout);

std::optional<std::vector<LevelConfig>> ReadAsset(const std::filesystem::path& file, const std::string& key,
                                                  std::string& error);
std::optional<LevelConfig> ReadLayout(const std::filesystem::path& file, std::string& error);
bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error);

// Pinned layouts: level_007.json, pvp_2003.json. A file whose name and
// LeveleID disagree is an error.
std::filesystem::path PinnedFile(const std::filesystem::path& dir, int id);
std::optional<std::map<int, LevelConfig>> ReadPinned(const std::filesystem::path& dir, std::string& error);

}  // namespace sl::levelgen
