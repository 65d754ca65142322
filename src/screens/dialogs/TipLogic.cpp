/*
 * Registers the tip panel's logic, which has no button presses to handle.
 */
#include "screens/dialogs/TipLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(TipLogic);

void TipLogic::SetLogicBtnType() { btnType = PanelBtnType::TipPanel; }

void TipLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
