/*
 * Turns layouts into JSON text and back, either as a list under one key or as a single layout per
 * file. The writers lay out the outer brackets by hand so that each layout, or each tower and
 * obstacle, gets a line of its own, and leave only the inner values to the JSON library. The
 * readers share one load-and-parse step and return nothing on failure. Pinned layouts are tied to
 * their files by PinnedFile, which gives the one name accepted for an id.
 */
#include "LayoutFiles.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "battle/LevelItemJson.h"
#include "battle/LevelConfigFile.h"
#include "platform/core/AtomicFile.h"
#include "platform/serial/Json.h"

namespace sl::levelgen {

namespace {

// 3.0 -> 3: the assets read like hand-written ones.
Json Plain(Json j) {
  if (j.is_number_float()) {
    double v = j.get<double>();
    // The bound keeps the cast well inside the range of long long, and the finite test keeps
    // infinities and NaN away from it. 2.5 falls through and stays as it is.
    if (std::isfinite(v) && v == std::round(v) && std::fabs(v) < 1e9) return Json(static_cast<long long>(v));
    return j;
  }
  // Walks nested values in place; for an object the loop visits the values, so the keys are
  // untouched.
  if (j.is_array() || j.is_object())
    for (auto& e : j) e = Plain(e);
  return j;
}

std::string Dump(const Json& j) { return Plain(j).dump(); }

std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error) {
  // Binary mode keeps the bytes as stored, without line-ending translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// `key` goes into the text as it stands, so it must need no JSON escaping. JSON allows no trailing
// comma, hence the different ending for the last layout; an empty list still gives a valid empty
// array.
std::string AssetText(const std::string& key, const std::vector<LevelConfig>& layouts) {
  std::string out = "{\"" + key + "\": [\n";
  for (std::size_t i = 0; i < layouts.size(); ++i)
    out += "  " + Dump(LevelConfigToJson(layouts[i])) + (i + 1 < layouts.size() ? ",\n" : "\n");
  return out + "]}\n";
}

std::string LayoutText(const LevelConfig& layout) {
  std::string out = "{\"LeveleID\": " + std::to_string(layout.LeveleID) +
                    ", \"SceneID\": " + std::to_string(layout.SceneID) + ",\n \"ItemArr\": [";
  // Here the separator comes before each entry but the first, so an empty list closes as [] on the
  // same line.
  for (std::size_t i = 0; i < layout.ItemArr.size(); ++i)
    out += std::string(i ? ",\n  " : "\n  ") + Dump(LevelItemToJson(layout.ItemArr[i]));
  out += "],\n \"BlockArr\": [";
  for (std::size_t i = 0; i < layout.BlockArr.size(); ++i)
    out += std::string(i ? ",\n  " : "\n  ") + Dump(LevelBlockToJson(layout.BlockArr[i]));
  return out + "]}\n";
}

namespace {
// The file's JSON; none with `error` when it cannot be read or parsed.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  auto text = ReadText(file, error);
  if (!text) return std::nullopt;
  JsonParseResult parsed = ParseJson(*text, file.string());
  if (!parsed.value) error = parsed.error;
  // After a parse failure the value is empty, so this one return serves both outcomes.
  return std::move(parsed.value);
}
}  // namespace

std::optional<std::vector<LevelConfig>> ReadAsset(const std::filesystem::path& file, const std::string& key,
                                                  std::string& error) {
  auto json = ReadJsonFile(file, error);
  if (!json) return std::nullopt;
  std::vector<LevelConfig> layouts;
  if (!ReadLayoutList(*json, key, file.string(), layouts, error)) return std::nullopt;
  return layouts;
}

std::optional<LevelConfig> ReadLayout(const std::filesystem::path& file, std::string& error) {
  auto json = ReadJsonFile(file, error);
  if (!json) return std::nullopt;
  LevelConfig layout;
  if (!ReadLevelConfig(*json, layout, error)) {
    // ReadLevelConfig is not given the path, so the file is named here; ReadAsset passes it to its
    // reader instead.
    error = file.string() + ": " + error;
    return std::nullopt;
  }
  return layout;
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
  if (!AtomicFile::Write(file.string(), text)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// Ids from 1000 up are PVP layouts: 7 gives level_007.json and 1000 gives pvp_1000.json. The
// widths are minimums, and the buffer has room for any int.
std::filesystem::path PinnedFile(const std::filesystem::path& dir, int id) {
  char name[32];
  std::snprintf(name, sizeof name, id >= 1000 ? "pvp_%04d.json" : "level_%03d.json", id);
  return dir / name;
}

std::optional<std::map<int, LevelConfig>> ReadPinned(const std::filesystem::path& dir, std::string& error) {
  std::map<int, LevelConfig> pinned;
  std::error_code ec;
  // No directory simply means nothing is pinned, which is a valid empty result and not an error.
  if (!std::filesystem::is_directory(dir, ec)) return pinned;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    auto layout = ReadLayout(entry.path(), error);
    if (!layout) return std::nullopt;
    // The name must match the id inside: level_007.json holding layout 8 is refused. As names
    // within a directory are unique, two files cannot claim the same id, and the assignment below
    // does not overwrite an earlier layout.
    if (PinnedFile(dir, layout->LeveleID).filename() != entry.path().filename()) {
      error = entry.path().string() + ": holds layout " + std::to_string(layout->LeveleID) + ", expected in " +
              PinnedFile(dir, layout->LeveleID).filename().string();
      return std::nullopt;
    }
    pinned[layout->LeveleID] = *layout;
  }
  // Directory order is unspecified, but the map hands the layouts back sorted by id.
  return pinned;
}

}  // namespace sl::levelgen
