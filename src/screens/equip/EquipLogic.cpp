/*
 * Registers the equipment screen's logic; its two overrides are inline.
 */
#include "screens/equip/EquipLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(EquipLogic);

}  // namespace sl
