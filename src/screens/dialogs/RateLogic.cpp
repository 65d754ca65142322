/*
 * Registers the rating dialog's logic and ties it to the RatePanel button group.
 */
#include "screens/dialogs/RateLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(RateLogic);

void RateLogic::SetLogicBtnType() { btnType = PanelBtnType::RatePanel; }

void RateLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
