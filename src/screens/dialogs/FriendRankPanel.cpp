/*
 * Registers the friend rank dialog, looks up its widgets when it awakens and closes it on the
 * close button. Without a container nothing is looked up or bound.
 */
#include "screens/dialogs/FriendRankPanel.h"

#include "screens/common/ScreenWidgets.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(FriendRankPanel);

void FriendRankPanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (!panelContainer) return;
  closeBtn = panelContainer->Get<Button>("CloseBtn");
  rankBodyRawImage = panelContainer->Get<RawImage>("Rank");
  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
}

void FriendRankPanel::OnHandleCloseBtn() { ClosePanel(); }

}  // namespace sl
