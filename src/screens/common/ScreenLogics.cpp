/*
 * Registers the logic class of each screen on the panel list.
 */
#include "screens/common/ScreenLogics.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

#define SL_SCREEN_LOGIC(type, value, group, groupValue, logic, ...) SL_REGISTER_LOGIC(logic);
SL_SCREENS(SL_SCREEN_LOGIC)
#undef SL_SCREEN_LOGIC

}  // namespace sl
