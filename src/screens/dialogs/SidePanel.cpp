/*
 * Offers one of two buttons, claim or enter, chosen at each refresh from a profile flag and the
 * launch state. Claiming first records the claim in the profile and then adds kRewardGold; it does
 * not close the dialog, which is left to the close button.
 */
#include "screens/dialogs/SidePanel.h"

#include "app/Common.h"
#include "data/UserDataManager.h"
#include "screens/common/ScreenWidgets.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(SidePanel);

void SidePanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (!panelContainer) return;
  closeBtn = panelContainer->Get<Button>("CloseBtn");
  claimBtn = panelContainer->Get<Button>("ClaimBtn");
  enterBtn = panelContainer->Get<Button>("EnterBtn");
  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(claimBtn.Get(), [this] { OnHandleClaimBtn(); });
  screens::BindClick(enterBtn.Get(), [this] { OnHandleEnterBtn(); });
}

void SidePanel::RefreshPanel() {
  BasePanel::RefreshPanel();
  // Both conditions must hold for a claim. With either one false, the enter button takes the claim
  // button's place.
  bool claim = UserDataManager::Instance()->IsSideBar() && Common::LaunchState;
  screens::SetShown(claimBtn.Get(), claim);
  screens::SetShown(enterBtn.Get(), !claim);
}

void SidePanel::OnHandleCloseBtn() {
  screens::PlayClick();
  ClosePanel();
}

void SidePanel::OnHandleClaimBtn() {
  screens::PlayClick();
  UserDataManager::Instance()->UpdateSideBar(1);
  // The buttons stay as they are until the next opening.
  UserDataManager::Instance()->UpdateGold(kRewardGold);
}

void SidePanel::OnHandleEnterBtn() { screens::PlayClick(); }

}  // namespace sl
