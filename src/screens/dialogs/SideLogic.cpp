/*
 * Registers the side panel's logic; its button callback deliberately takes no action.
 */
#include "screens/dialogs/SideLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(SideLogic);

void SideLogic::SetLogicBtnType() { btnType = PanelBtnType::SidePanel; }

void SideLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
