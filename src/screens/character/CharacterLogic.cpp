/*
 * Registers the character screen's logic, whose behaviour is defined inline in the class.
 */
#include "screens/character/CharacterLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(CharacterLogic);

}  // namespace sl
