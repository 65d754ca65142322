// The texts and icons the troop screen shows for a kind's bonus.
#pragma once

#include <string>

#include "app/Strings.h"
#include "data/PlayerConfigure.h"

namespace sl {

// "Movespeed_001" for a movement-speed bonus (kind 1), else "Soldiers_001".
inline const char* BonusIconName(int propertyType) { return propertyType == 1 ? "Movespeed_001" : "Soldiers_001"; }
// The string-table key of a troop's "name" or "info" (tank: the tank table).
inline std::string TroopTextKey(bool tank, int id, const char* field) {
  return Strings::TableKey(tank ? TankConfigure::kExcelInfo.Sheet : PlayerConfigure::kExcelInfo.Sheet, id, field);
}
// "+ 5%".
inline std::string BonusText(int propertyValue) { return "+ " + std::to_string(propertyValue) + "%"; }

}  // namespace sl
