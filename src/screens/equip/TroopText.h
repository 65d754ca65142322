// The texts and icons the troop screen shows for a kind's bonus.
#pragma once

#include <string>

namespace sl {

// "Movespeed_001" for a movement-speed bonus (kind 1), else "Soldiers_001".
inline const char* BonusIconName(int propertyType) { return propertyType == 1 ? "Movespeed_001" : "Soldiers_001"; }
// "+ 5%".
inline std::string BonusText(int propertyValue) { return "+ " + std::to_string(propertyValue) + "%"; }

}  // namespace sl
