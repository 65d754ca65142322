/*
 * Makes the PVP matching screen's logic known to the panel class registry.
 */
#include "screens/pvp/PVPLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(PVPLogic);

}  // namespace sl
