/*
 * Registers the settings dialog's logic and ties it to the SettingPanel button group.
 */
#include "screens/dialogs/SettingLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(SettingLogic);

void SettingLogic::SetLogicBtnType() { btnType = PanelBtnType::SettingPanel; }

void SettingLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
