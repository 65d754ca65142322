// Head icons the player can own.
#pragma once

#include <string>
#include <tuple>

#include "data/BaseConfigure.h"
#include "platform/serial/Record.h"

namespace sl {

class HeadConfig : public BaseConfigure {
 public:
  int id = 0;
  int lockType = 0;   // 1 gold, 2 rewarded video
  int lockValue = 0;  // gold price when lockType is 1
  std::string icon;   // sprite in the "Head" atlas

  static constexpr ExcelInfo<HeadConfig> kExcelInfo{"headicon", "Config.xlsx"};
  static constexpr auto Fields() {
    return std::tuple{PrimeKey("id", &HeadConfig::id), Field("lockType", &HeadConfig::lockType),
                      Field("lockValue", &HeadConfig::lockValue), Field("icon", &HeadConfig::icon)};
  }
};

}  // namespace sl
