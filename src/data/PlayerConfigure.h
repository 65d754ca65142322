// Soldier and tank kinds: the troop-equipment screen's rows.
#pragma once

#include <string>
#include <tuple>

#include "data/BaseConfigure.h"
#include "platform/serial/Record.h"

namespace sl {

class PlayerConfigure : public BaseConfigure {
 public:
  int id = 0;
  std::string name;
  std::string icon;    // sprite in the "Player" atlas
  std::string prefab;  // model shown on the equipment screen
  int lockType = 0;    // 1 gold, 2 rewarded video, else no unlock
  int lockValue = 0;   // gold price when lockType is 1
  int propertyType = 0;   // 1 movement speed, else troop bonus
  int propertyValue = 0;  // percent
  std::string info;

  static constexpr ExcelInfo<PlayerConfigure> kExcelInfo{"solider", "Config.xlsx"};
  static constexpr auto Fields() {
    return std::tuple{PrimeKey("id", &PlayerConfigure::id),
                      Field("name", &PlayerConfigure::name),
                      Field("icon", &PlayerConfigure::icon),
                      Field("prefab", &PlayerConfigure::prefab),
                      Field("lockType", &PlayerConfigure::lockType),
                      Field("lockValue", &PlayerConfigure::lockValue),
                      Field("propertyType", &PlayerConfigure::propertyType),
                      Field("propertyValue", &PlayerConfigure::propertyValue),
                      Field("info", &PlayerConfigure::info)};
  }
};

// Same fields, its own sheet.
class TankConfigure : public PlayerConfigure {
 public:
  static constexpr ExcelInfo<TankConfigure> kExcelInfo{"tank", "Config.xlsx"};
};

}  // namespace sl
