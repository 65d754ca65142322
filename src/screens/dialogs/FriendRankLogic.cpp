/*
 * Registers the friend rank logic and ties it to the RankPanel button group.
 */
#include "screens/dialogs/FriendRankLogic.h"

#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_LOGIC(FriendRankLogic);

void FriendRankLogic::SetLogicBtnType() { btnType = PanelBtnType::RankPanel; }

void FriendRankLogic::OnHandleCallBack(PanelBtnType) {}

}  // namespace sl
