#include "screens/dialogs/LackPanel.h"

#include "data/UserDataManager.h"
#include "screens/dialogs/DialogWidgets.h"
#include "services/ADManager.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(LackPanel);

void LackPanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (!panelContainer) return;
  closeBtn = panelContainer->Get<Button>("CloseBtn");
  adBtn = panelContainer->Get<Button>("ADBtn");
  hideBtn = panelContainer->Get<Button>("HideBtn");
  dialogs::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  dialogs::BindClick(adBtn.Get(), [this] { OnHandleADBtn(); });
  dialogs::BindClick(hideBtn.Get(), [this] { OnHandleHideBtn(); });
}

void LackPanel::OnHandleCloseBtn() { ClosePanel(); }

void LackPanel::OnHandleHideBtn() { ClosePanel(); }

void LackPanel::OnHandleADBtn() {
  dialogs::PlayClick();
  std::weak_ptr<LackPanel*> view = self_;
  ADManager::Instance()->ShowRewardVideo([view] {
    // Closed first, so the gold lands on the screen below.
    if (auto alive = view.lock()) (*alive)->ClosePanel();
    UserDataManager::Instance()->UpdateGold(kRewardGold);
  });
}

}  // namespace sl
