/*
 * Makes the PVP settlement screen's logic known to the panel class registry.
 */
#include "screens/pvp/PVPSettlementLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(PVPSettlementLogic);

}  // namespace sl
