/*
 * Registers the loading screen's logic and names its button group; the group's callback does
 * nothing.
 */
#include "screens/loading/LoadingLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(LoadingLogic);

void LoadingLogic::SetLogicBtnType() { btnType = PanelBtnType::LoadingPanel; }

void LoadingLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
