/*
 * Registers the lack-of-gold logic and ties it to the LackPanel button group.
 */
#include "screens/dialogs/LackLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(LackLogic);

void LackLogic::SetLogicBtnType() { btnType = PanelBtnType::LackPanel; }

void LackLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
