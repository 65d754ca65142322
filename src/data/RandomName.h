// The three name lists: opponents' names, flags, and the names a player can take.
#pragma once

#include <string>
#include <tuple>

#include "data/BaseConfigure.h"
#include "platform/serial/Record.h"

namespace sl {

class RandomName : public BaseConfigure {
 public:
  int id = 0;
  std::string name;

  static constexpr ExcelInfo<RandomName> kExcelInfo{"matename", "Config.xlsx"};
  static constexpr auto Fields() { return std::tuple{PrimeKey("id", &RandomName::id), Field("name", &RandomName::name)}; }
};

class FlagName : public RandomName {
 public:
  static constexpr ExcelInfo<FlagName> kExcelInfo{"flag", "Config.xlsx"};
};

// Ids run 1..N without gaps (GetRandomID relies on it).
class PlayerRandomName : public RandomName {
 public:
  static constexpr ExcelInfo<PlayerRandomName> kExcelInfo{"random", "Config.xlsx"};
};

}  // namespace sl
