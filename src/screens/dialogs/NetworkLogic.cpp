/*
 * Registers the network dialog's logic and ties it to the NetworkPanel button group.
 */
#include "screens/dialogs/NetworkLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(NetworkLogic);

void NetworkLogic::SetLogicBtnType() { btnType = PanelBtnType::NetworkPanel; }

void NetworkLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
