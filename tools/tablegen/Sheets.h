// The seven table sheets and the record type behind each.
#pragma once

#include <string_view>

#include "data/HeadConfig.h"
#include "data/PlayerConfigure.h"
#include "data/RandomName.h"
#include "data/SceneConfig.h"

namespace sl::tablegen {

template <class... T>
struct SheetList {
  // Calls fn.template operator()<T>() for the record of `sheet`; false when no record has that sheet.
  template <class Fn>
  static bool Visit(std::string_view sheet, Fn&& fn) {
    return ((T::kExcelInfo.Sheet == sheet ? (fn.template operator()<T>(), true) : false) || ...);
  }
  template <class Fn>
  static void ForEach(Fn&& fn) {
    (fn.template operator()<T>(), ...);
  }
};

using Sheets = SheetList<PlayerConfigure, TankConfigure, SceneConfig, HeadConfig, RandomName, FlagName, PlayerRandomName>;

}  // namespace sl::tablegen
