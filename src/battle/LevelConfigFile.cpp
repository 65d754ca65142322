/*
 * Turns layout JSON into LevelConfig records by two routes. For configuration assets,
 * LoadLayoutAssetJson fetches the tree and ReadLayoutAsset passes it to ReadLayoutList, with
 * failures going to RequiredAsset. LoadLayoutFile reads and parses a single file from disk itself
 * and only logs what went wrong.
 */
#include "battle/LevelConfigFile.h"

#include <fstream>
#include <sstream>

#include "app/RequiredAsset.h"
#include "battle/LevelItemJson.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace sl {

bool ReadLayoutList(const Json& root, const std::string& key, const std::string& origin,
                    std::vector<LevelConfig>& out, std::string& error) {
  out.clear();
  if (!root.is_object()) return error = origin + ": /: expected an object", false;
  auto it = root.find(key);
  if (it == root.end()) return error = origin + ": /" + key + ": missing", false;
  if (!it->is_array()) return error = origin + ": /" + key + ": expected a list of layouts", false;
  // Filled aside and moved to out only when complete, so one bad layout leaves out empty, not half
  // read.
  std::vector<LevelConfig> layouts(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    std::string where;
    // The inner position starts with its own slash, so the parts join to a full pointer such as
    // "/levelArr/3/ItemArr/2/ItemPos".
    if (!ReadLevelConfig((*it)[i], layouts[i], where))
      return error = origin + ": /" + key + "/" + std::to_string(i) + where, false;
  }
  out = std::move(layouts);
  return true;
}

namespace {
std::string OriginOf(const std::string& resourcePath) { return Resources::FileOf(resourcePath); }
}  // namespace

std::shared_ptr<const Json> LoadLayoutAssetJson(const std::string& resourcePath) {
  auto json = Resources::LoadJson(resourcePath);  // a parse error is logged with its line and column
  if (!json) RequiredAsset::ResourceFailed(resourcePath, "layout file");
  return json;
}

std::vector<LevelConfig> ReadLayoutAsset(const Json& json, const std::string& resourcePath, const std::string& key) {
  std::vector<LevelConfig> layouts;
  std::string error;
  if (!ReadLayoutList(json, key, OriginOf(resourcePath), layouts, error)) RequiredAsset::Fail(OriginOf(resourcePath), error);
  return layouts;
}

std::optional<LevelConfig> LoadLayoutFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(file.string() + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  JsonParseResult parsed = ParseJson(text.str(), file.string());
  if (!parsed.value) {
    Log::Error(parsed.error);
    return std::nullopt;
  }
  LevelConfig layout;
  std::string error;
  if (!ReadLevelConfig(*parsed.value, layout, error)) {
    // ReadLevelConfig knows only the JSON position, so the file name is added here; ParseJson was
    // given it above.
    Log::Error(file.string() + ": " + error);
    return std::nullopt;
  }
  return layout;
}

}  // namespace sl
