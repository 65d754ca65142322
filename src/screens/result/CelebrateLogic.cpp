/*
 * Registers the level result's logic class with the panel registry.
 */
#include "screens/result/CelebrateLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(CelebrateLogic);

}  // namespace sl
