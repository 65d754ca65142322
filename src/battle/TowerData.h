// The read-out a tower broadcasts ("OnHandleTowerData") for the battle HUD.
#pragma once

#include "platform/core/Math.h"

namespace sl {

struct TowerData {
  int instanceID = 0;  // the tower's transform instance id
  Vector3 pos;         // where the read-out floats above the tower
  int level = 0;
  int blood = 0;
  int length = 0;  // roads held now
  int color = 0;   // the owner now (ItemColor), for the HUD's owner mark
  int kind = 0;    // ItemAttack: 0 soldiers, 1 tanks, 3 arrows
};

}  // namespace sl
