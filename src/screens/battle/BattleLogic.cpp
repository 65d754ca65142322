/*
 * Enters BattleLogic in the panel class registry; its methods are inline.
 */
#include "screens/battle/BattleLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(BattleLogic);

}  // namespace sl
