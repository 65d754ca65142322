/*
 * Runs the bar that stays over the main screens and switches between them. The battle and
 * equipment tabs each restyle the bar, close the other's panel and open their own. Gold and player
 * details are read from the profile at opening and again when a message reports a change.
 */
#include "screens/home/CommonPanel.h"

#include <string>

#include "data/UserDataManager.h"
#include "platform/tween/Tweens.h"
#include "screens/common/ScreenWidgets.h"
#include "services/ADManager.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(CommonPanel);

namespace {
constexpr Color kSelected{1, 1, 1, 1};
// Alpha 0 makes an unselected tab's image transparent while the image itself stays enabled.
constexpr Color kUnselected{0, 0, 0, 0};
}  // namespace

void CommonPanel::OnAwaken() {
  BasePanel::OnAwaken();
  PanelContainer* c = panelContainer.Get();
  if (!c) return;
  battleRectTrans = c->Get<RectTransform>("Battle");
  shopRectTrans = c->Get<RectTransform>("Shop");
  equipRectTrans = c->Get<RectTransform>("Equip");
  goldNumText = c->Get<Text>("GoldNum");
  diamondNumText = c->Get<Text>("DiamondNum");
  battleText = c->Get<Text>("BattleText");
  shopText = c->Get<Text>("ShopText");
  equipText = c->Get<Text>("EquipText");
  playerNameText = c->Get<Text>("PlayerName");
  battleBtn = c->Get<Button>("BattleBtn");
  shopBtn = c->Get<Button>("ShopBtn");
  equipBtn = c->Get<Button>("EquipBtn");
  playerBtn = c->Get<Button>("PlayerBtn");
  playerIconImage = c->Get<Image>("PlayerIcon");

  screens::BindClick(shopBtn.Get(), [this] { OnHandleShopBtn(); });
  screens::BindClick(battleBtn.Get(), [this] { OnHandleBattleBtn(); });
  screens::BindClick(equipBtn.Get(), [this] { OnHandleEquipBtn(); });
  screens::BindClick(playerBtn.Get(), [this] { OnHandlePlayerBtn(); });

  // These two handlers also run at every opening, so the bar is right even for changes made before
  // it was listening.
  AddMessageListener("OnHandleRefreshPlayer", this, &CommonPanel::OnHandleRefreshPlayer);
  AddMessageListener("OnHandleGoldMessage", this, &CommonPanel::OnHandleGoldMessage);
}

void CommonPanel::Init() { BasePanel::Init(); }

void CommonPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  // The banner is off while the bar is open; ClosePanel asks for it again.
  ADManager::Instance()->ShowBanner(false);
  OnHandleGoldMessage();
  // The equipment button shows from level id 3 on.
  screens::SetShown(equipBtn.Get(), UserDataManager::Instance()->LevelID() > 2);
  OnHandleRefreshPlayer();
  // Runs the tab's full handler, so opening the bar also closes the equipment screen, opens the
  // home screen and plays the click.
  OnHandleBattleBtn();
}

void CommonPanel::RefreshPanel() { BasePanel::RefreshPanel(); }

void CommonPanel::ClosePanel() {
  BasePanel::ClosePanel();
  ADManager::Instance()->ShowBanner(true);
}

// Restyles all three tabs on each call, so the one selected before is reset without being
// remembered. With n = 3 the equipment tab rises to topValue, 34 by default, and the shop and
// battle tabs go to 0.
void CommonPanel::OnHandleBtnState(int n) {
  struct Tab {
    Button* button;
    Text* label;
    RectTransform* rect;
    int index;
  };
  const Tab tabs[] = {{shopBtn.Get(), shopText.Get(), shopRectTrans.Get(), 1},
                      {battleBtn.Get(), battleText.Get(), battleRectTrans.Get(), 2},
                      {equipBtn.Get(), equipText.Get(), equipRectTrans.Get(), 3}};
  for (const Tab& tab : tabs) {
    bool selected = tab.index == n;
    if (tab.button)
      if (Image* image = tab.button->image()) image->color = selected ? kSelected : kUnselected;
    if (tab.label) tab.label->SetEnabled(selected);
  }
  for (const Tab& tab : tabs) {
    if (!tab.rect) continue;
    // A quick second press replaces the rise still running instead of
    // fighting it.
    Tweens::KillAll(tab.rect->gameObject());
    Tweens::AnchorY(tab.rect, tab.index == n ? topValue : 0.0f, topTime);
  }
}

void CommonPanel::OnHandleShopBtn() {
  screens::PlayClick();
  OnHandleBtnState(1);
}

void CommonPanel::OnHandleBattleBtn() {
  screens::PlayClick();
  OnHandleBtnState(2);
  // Closing the equipment screen also switches off its preview camera and clears its models, so
  // this comes before the home screen opens.
  UIPanelManager::Instance()->ClosePanel(PanelType::EquipPanel);
  UIPanelManager::Instance()->OpenPanel(PanelType::GamePanel);
}

// Plays no click itself: the equipment screen plays one on opening, when it views the equipped
// soldier.
void CommonPanel::OnHandleEquipBtn() {
  OnHandleBtnState(3);
  UIPanelManager::Instance()->ClosePanel(PanelType::GamePanel);
  UIPanelManager::Instance()->OpenPanel(PanelType::EquipPanel);
}

void CommonPanel::OnHandlePlayerBtn() {
  screens::PlayClick();
  UIPanelManager::Instance()->OpenPanel(PanelType::CharacterPanel);
}

void CommonPanel::OnHandleGoldMessage() {
  if (goldNumText) goldNumText->SetText(std::to_string(UserDataManager::Instance()->TotalGold()));
}

void CommonPanel::OnHandleRefreshPlayer() { screens::ShowPlayer(playerNameText.Get(), playerIconImage.Get()); }

}  // namespace sl
