// Battle backdrops, by a level's scene id.
#pragma once

#include <string>
#include <tuple>

#include "data/BaseConfigure.h"
#include "platform/serial/Record.h"

namespace sl {

class SceneConfig : public BaseConfigure {
 public:
  int id = 0;
  std::string prefabPath;  // below "Scenes/"
  std::string sceneIcon;   // sprite in the "Scene" atlas

  static constexpr ExcelInfo<SceneConfig> kExcelInfo{"scene", "Config.xlsx"};
  static constexpr auto Fields() {
    return std::tuple{PrimeKey("id", &SceneConfig::id), Field("prefabPath", &SceneConfig::prefabPath),
                      Field("sceneIcon", &SceneConfig::sceneIcon)};
  }
};

}  // namespace sl
