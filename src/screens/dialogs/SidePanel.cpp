#include "screens/dialogs/SidePanel.h"

#include "app/Common.h"
#include "data/UserDataManager.h"
#include "screens/dialogs/DialogWidgets.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(SidePanel);

void SidePanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (!panelContainer) return;
  closeBtn = panelContainer->Get<Button>("CloseBtn");
  claimBtn = panelContainer->Get<Button>("ClaimBtn");
  enterBtn = panelContainer->Get<Button>("EnterBtn");
  dialogs::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  dialogs::BindClick(claimBtn.Get(), [this] { OnHandleClaimBtn(); });
  dialogs::BindClick(enterBtn.Get(), [this] { OnHandleEnterBtn(); });
}

void SidePanel::RefreshPanel() {
  BasePanel::RefreshPanel();
  bool claim = UserDataManager::Instance()->IsSideBar() && Common::LaunchState;
  dialogs::SetShown(claimBtn.Get(), claim);
  dialogs::SetShown(enterBtn.Get(), !claim);
}

void SidePanel::OnHandleCloseBtn() {
  dialogs::PlayClick();
  ClosePanel();
}

void SidePanel::OnHandleClaimBtn() {
  dialogs::PlayClick();
  UserDataManager::Instance()->UpdateSideBar(1);
  // The buttons stay as they are until the next opening.
  UserDataManager::Instance()->UpdateGold(kRewardGold);
}

void SidePanel::OnHandleEnterBtn() { dialogs::PlayClick(); }

}  // namespace sl
