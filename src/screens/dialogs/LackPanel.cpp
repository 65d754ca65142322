#include "screens/dialogs/LackPanel.h"

#include "data/UserDataManager.h"
#include "screens/common/ScreenWidgets.h"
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
  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(adBtn.Get(), [this] { OnHandleADBtn(); });
  screens::BindClick(hideBtn.Get(), [this] { OnHandleHideBtn(); });
}

void LackPanel::OnHandleCloseBtn() { ClosePanel(); }

void LackPanel::OnHandleHideBtn() { ClosePanel(); }

void LackPanel::OnHandleADBtn() {
  screens::PlayClick();
  // The reward pays even when this dialog is gone by then.
  ADManager::Instance()->ShowRewardVideo([close = WhileBuilt([this] { ClosePanel(); })] {
    close();  // first, so the gold lands on the screen below
    UserDataManager::Instance()->UpdateGold(kRewardGold);
  });
}

}  // namespace sl
