/*
 * Lets the player light stars and go to the store page. The star choice lives only in the button
 * sprites; it is neither stored nor read by the score button, which records a rate state of 1.
 */
#include "screens/dialogs/RatePanel.h"

#include "data/UserDataManager.h"
#include "platform/app/Application.h"
#include "screens/common/ScreenWidgets.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(RatePanel);

void RatePanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (!panelContainer) return;
  closeBtn = panelContainer->Get<Button>("CloseBtn");
  scoreBtn = panelContainer->Get<Button>("ScoreBtn");
  starTrans = panelContainer->Get<RectTransform>("Star");
  if (RectTransform* star = starTrans.Get())
    for (Button* b : star->gameObject()->GetComponentsInChildren<Button>(true)) starBtnArr.emplace_back(b);

  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(scoreBtn.Get(), [this] { OnHandleScoreBtn(); });
  // Binds at most five stars, fewer if the template has fewer. `i` is captured by value, so the
  // button at index 0 reports star 1.
  for (int i = 0; i < kStarCount && i < static_cast<int>(starBtnArr.size()); ++i)
    screens::BindClick(starBtnArr[i].Get(), [this, i] { OnHandleStarBtn(i + 1); });
}

void RatePanel::OnHandleCloseBtn() {
  screens::PlayClick();
  ClosePanel();
}

void RatePanel::OnHandleScoreBtn() {
  screens::PlayClick();
  UserDataManager::Instance()->UpdateRateState(1);
  ClosePanel();
  Application::OpenURL(StorePageUrl());
}

void RatePanel::OnHandleStarBtn(int k) {
  screens::PlayClick();
  // Repaints every star, so a lower choice also turns stars off: k = 3 lights indexes 0 to 2 and
  // dims 3 and 4.
  for (int i = 0; i < static_cast<int>(starBtnArr.size()); ++i)
    screens::SetButtonSprite(starBtnArr[i].Get(), "Rate", i < k ? "Star_001a" : "Star_001b");
}

std::string RatePanel::StorePageUrl() { return "market://details?id=" + Application::identifier(); }

}  // namespace sl
