/*
 * Registers the navigation bar's logic under its class name.
 */
#include "screens/home/CommonLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(CommonLogic);

}  // namespace sl
