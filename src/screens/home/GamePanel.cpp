/*
 * Runs the home screen: OnAwaken looks the widgets up in the panel container by name and binds
 * their taps, and OnOpenPanel brings the level label, the PVP lock and the pointing hand in line
 * with the player's level. The start button and the start area lead to the same battle start,
 * while the PVP button closes the same two panels and goes to matching instead. Both ways out
 * close the navigation bar as well, because it is a panel of its own that would otherwise stay on
 * top.
 */
#include "screens/home/GamePanel.h"

#include <string>

#include "app/Common.h"
#include "app/Strings.h"
#include "battle/GameCtrl.h"
#include "data/UserDataManager.h"
#include "platform/app/Application.h"
#include "platform/tween/Tweens.h"
#include "screens/common/ScreenFlow.h"
#include "screens/common/ScreenWidgets.h"
#include "ui/EventTriggerListener.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(GamePanel);

void GamePanel::OnAwaken() {
  BasePanel::OnAwaken();
  PanelContainer* c = panelContainer.Get();
  if (!c) return;
  levelText = c->Get<Text>("Level");
  startBtn = c->Get<Button>("StartBtn");
  settingBtn = c->Get<Button>("SettingBtn");
  signBtn = c->Get<Button>("SignBtn");
  pvpBtn = c->Get<Button>("PVPBtn");
  wifiBtn = c->Get<Button>("WifiBtn");
  shareBtn = c->Get<Button>("ShareBtn");
  rankBtn = c->Get<Button>("RankBtn");
  sideBtn = c->Get<Button>("SideBtn");
  startObj = c->Get<GameObject>("StartObj");
  unlockObj = c->Get<GameObject>("Unlock");
  handTrans = c->Get<RectTransform>("HandTrans");
  // The pulse in Init is meant for the picture alone, so the handle points at the button's child
  // "Image" and not at the button. If that child is absent, sideTrans stays empty and Init skips
  // the pulse.
  if (sideBtn)
    if (Transform* image = sideBtn->transform()->Find("Image")) sideTrans = image->gameObject()->rectTransform();

  screens::BindClick(startBtn.Get(), [this] { OnHandleStartBtn(); });
  screens::BindClick(settingBtn.Get(), [this] { OnHandleSettingBtn(); });
  screens::BindClick(signBtn.Get(), [this] { OnHandleSignBtn(); });
  screens::BindClick(wifiBtn.Get(), [this] { OnHandleWifiBtn(); });
  screens::BindClick(pvpBtn.Get(), [this] { OnHandlePVPBtn(); });
  screens::BindClick(shareBtn.Get(), [this] { OnHandleShareBtn(); });
  screens::BindClick(rankBtn.Get(), [this] { OnHandleRankBtn(); });
  screens::BindClick(sideBtn.Get(), [this] { OnHandleSideBtn(); });
  if (EventTriggerListener* area = EventTriggerListener::Get(startObj.Get()))
    area->OnEventPointerDown = [this](PointerEventData& e) { OnHandlePointDown(e); };

  AddMessageListener("OnHandleCheckState", this, &GamePanel::OnHandleCheckState);
}

void GamePanel::Init() {
  BasePanel::Init();
  // A loop count of -1 never ends, so these two pulses belong here and not in OnOpenPanel, where
  // every opening would add another to the same transform.
  if (startBtn) Tweens::Scale(startBtn->transform(), 1.1f, 1.0f).Loop(-1, LoopMode::Yoyo);
  if (sideTrans) Tweens::Scale(sideTrans.Get(), 1.1f, 0.5f).Loop(-1, LoopMode::Yoyo);
}

void GamePanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  UserDataManager* user = UserDataManager::Instance();
  int level = user->LevelID();
  screens::ShowLevelLabel(levelText.Get(), level);
  // The lock shows below PVPLV and the hand only at exactly PVPLV, while the stored button state
  // is still 0. If PVPLV were 5, level 4 would show the lock, level 5 the hand, and level 6
  // neither.
  if (unlockObj) unlockObj->SetActive(level < Common::PVPLV);
  if (!handTrans) return;
  if (level == Common::PVPLV && user->PVPBtnState() == 0) {
    handTrans->gameObject()->SetActive(true);
    // Started anew on every open: the previous pulse goes first, so pulses
    // never pile up on the hand and it always swings between 1 and 1.2.
    Tweens::KillAll(handTrans->gameObject());
    handTrans->SetLocalScale(Vector3::One());
    Tweens::Scale(handTrans.Get(), Vector3::One() * 1.2f, 0.3f).Loop(-1, LoopMode::Yoyo);
  } else {
    handTrans->gameObject()->SetActive(false);
  }
}

void GamePanel::RefreshPanel() { BasePanel::RefreshPanel(); }

void GamePanel::ClosePanel() { BasePanel::ClosePanel(); }

// Both panels are closed and the battle panel is opened before the game state changes, so the
// battle's own screen is already up when the battle starts.
void GamePanel::OnHandleStartBtn() {
  screens::PlayClick();
  ClosePanel();
  UIPanelManager::Instance()->ClosePanel(PanelType::CommonPanel);
  UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
  // Sets the state to GameStart, then starts the battle laid out behind us.
  GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
}

// The start area reacts to the press itself and does not wait for the release. It goes through the
// button's handler, so the click sound and the order of panels stay the same for both.
void GamePanel::OnHandlePointDown(PointerEventData&) { OnHandleStartBtn(); }

void GamePanel::OnHandleSettingBtn() {
  screens::PlayClick();
  UIPanelManager::Instance()->OpenPanel(PanelType::SettingPanel);
}

void GamePanel::OnHandleSignBtn() { screens::PlayClick(); }

void GamePanel::OnHandleRankBtn() { screens::PlayClick(); }

void GamePanel::OnHandleShareBtn() {}

void GamePanel::OnHandleSideBtn() {
  screens::PlayClick();
  UIPanelManager::Instance()->OpenPanel(PanelType::SidePanel);
}

// The button hides only once the network is reachable. While it is not, a tip appears and the
// button stays for another try.
void GamePanel::OnHandleWifiBtn() {
  screens::PlayClick();
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    UIPanelManager::Instance()->ShowTip(Strings::Get("tip.network_unavailable"));
  } else {
    screens::SetShown(wifiBtn.Get(), false);
  }
}

// The state is stored before leaving, because OnOpenPanel shows the hand only while it is 0. After
// the first tap the hand no longer appears, even if the level is still PVPLV.
void GamePanel::OnHandlePVPBtn() {
  UserDataManager::Instance()->UpdatePVPBtnState(1);
  UIPanelManager::Instance()->ClosePanel(PanelType::CommonPanel);
  ClosePanel();
  screens::StartPvpMatch();
}

void GamePanel::OnHandleCheckState(bool state) { netState = state; }

}  // namespace sl
