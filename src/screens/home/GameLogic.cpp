/*
 * Makes the home screen's logic class known to the panel class registry.
 */
#include "screens/home/GameLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(GameLogic);

}  // namespace sl
