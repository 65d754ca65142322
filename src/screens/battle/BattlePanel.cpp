/*
 * Runs the battle HUD from messages: tower data creates or updates the read-outs, the troop share
 * fills the bar, and both the share and a removed road move the tutorial on. OnAwaken finds the
 * widgets and wires the clicks, and OnOpenPanel resets what the last battle left behind. The
 * tutorial's progress lives in the user profile, so it outlasts the panel, while the hand's
 * movement lives in handleTweener. Leaving goes through OnHandleBackBtn, which the pause overlay's
 * home button also calls.
 */
#include "screens/battle/BattlePanel.h"

#include <cmath>
#include <string>

#include "app/Common.h"
#include "app/GameTools.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "data/UserDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/common/ScreenFlow.h"
#include "screens/common/ScreenWidgets.h"
#include "services/ADManager.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(BattlePanel);

namespace {
// Tutorial states kept in the profile.
constexpr int kNotStarted = 1;
// Set once the first drag is under way, whether or not a road comes of it.
constexpr int kRoadLaid = 2;
// Set as the cut hint starts. If the battle is left before a cut, the hand does not return, but
// the next removed road still completes the tutorial.
constexpr int kCutShown = 3;
constexpr int kDone = 4;

constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 1.0f;
// The drag hint moves from y -300 to 70 at x 40 in two seconds; the cut hint moves from x -200 to
// 200 at y -200 in one.
const Vector2 kDragHintStart{40, -300};
constexpr float kDragHintTopY = 70;
constexpr float kDragHintSeconds = 2.0f;
const Vector2 kCutHintStart{-200, -200};
constexpr float kCutHintEndX = 200;
constexpr float kCutHintSeconds = 1.0f;
}  // namespace

void BattlePanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (PanelContainer* c = panelContainer.Get()) {
    backBtn = c->Get<Button>("BackBtn");
    bombBtn = c->Get<Button>("BombBtn");
    boostBtn = c->Get<Button>("BoostBtn");
    goldNumText = c->Get<Text>("GoldNum");
    levelText = c->Get<Text>("LevelText");
    levelBack = c->Get<GameObject>("LevelBack");
    blueImage = c->Get<Image>("Blue");
    towerTrans = c->Get<RectTransform>("Towers");
    handTrans = c->Get<RectTransform>("HandTrans");
  }
  screens::BindClick(backBtn.Get(), [this] { OnHandleBackBtn(); });
  screens::BindClick(bombBtn.Get(), [this] { OnHandleBombBtn(); });
  screens::BindClick(boostBtn.Get(), [this] { OnHandleBoostBtn(); });
  AddMessageListener("OnHandleBloodMessage", this, &BattlePanel::OnHandleBloodMessage);
  AddMessageListener("OnHandleDisposeRoad", this, &BattlePanel::OnHandleDisposeRoad);
  AddMessageListener("OnHandleAttackBonus", this, &BattlePanel::OnHandleAttackBonus);
  pauseOverlay.Bind(panelContainer.Get(), [this] { OnHandleBackBtn(); });
  hints.Bind(panelContainer.Get());
  AddMessageListener("OnHandlePauseState", &pauseOverlay, &PauseOverlay::OnHandlePauseState);
}

void BattlePanel::Init() {
  BasePanel::Init();
  towerDic.clear();
  AddMessageListener("OnHandleTowerData", this, &BattlePanel::OnHandleTowerData);
  // Loops without end, swinging between the button's own scale and 1.1.
  if (Button* b = boostBtn.Get()) Tweens::Scale(b->transform(), kPulseScale, kPulseSeconds).Loop(-1, LoopMode::Yoyo);
}

void BattlePanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  leaving_ = false;
  pauseOverlay.OnOpen();
  // Must come before StartDragHint below, because Clear would also wipe the step's text.
  hints.Clear();
  auto* user = UserDataManager::Instance();
  if (Text* t = goldNumText.Get()) t->SetText(std::to_string(user->TotalGold()));
  // Read-outs of the previous battle go before the new towers report.
  DisposeTowerInfo();
  // The boost is offered only while no bonus is active; OnHandleAttackBonus applies the same test
  // when the bonus changes during the battle.
  screens::SetShown(boostBtn.Get(), Common::AdditionalAttack == 0);
  if (Text* t = levelText.Get()) {
    // A PVP state of -1 means a campaign battle; only then are the level label and its plate
    // shown.
    bool campaign = GameCtrl::Instance()->PVPState() == -1;
    t->SetEnabled(campaign);
    if (campaign) screens::ShowLevelLabel(t, user->LevelID());
    // No empty plate over a PVP battle.
    if (GameObject* back = levelBack.Get()) back->SetActive(campaign);
  }
  if (user->LevelID() == 1 && user->NewPlayer() == kNotStarted)
    StartDragHint();
  else
    HideHand();
}

// The hint tweens loop forever and the drag hint's callback uses this panel, so the tween is
// stopped before the panel closes.
void BattlePanel::ClosePanel() {
  if (handleTweener) {
    handleTweener.Kill();
    handleTweener = Tween();
  }
  pauseOverlay.OnClose();
  hints.Clear();
  BasePanel::ClosePanel();
}

void BattlePanel::Dispose() {
  // Harmless after ClosePanel: the overlay removes its update callback only if it is still
  // registered.
  pauseOverlay.OnClose();
  BasePanel::Dispose();
}

// The map is emptied together with the objects. An entry left behind would make OnHandleTowerData
// update a read-out whose objects are gone instead of building a new one.
void BattlePanel::DisposeTowerInfo() {
  if (RectTransform* t = towerTrans.Get()) GameTools::ClearAllChildImmediate(t);
  towerDic.clear();
}

// Step 1: the hand slides up from the player's tower until the first drag.
void BattlePanel::StartDragHint() {
  RectTransform* hand = handTrans.Get();
  if (!hand) return;
  if (handleTweener) handleTweener.Kill();
  hand->gameObject()->SetActive(true);
  hints.ShowStep("tutorial.drag");
  hand->SetAnchoredPosition(kDragHintStart);
  handleTweener = Tweens::AnchorY(hand, kDragHintTopY, kDragHintSeconds).Loop(-1, LoopMode::Restart);
  // The tween's own update doubles as the watch for the first drag, so no separate listener is
  // needed. Without a hand widget there is no tween, and the profile stays at its first state.
  handleTweener.OnUpdate([this] {
    if (!ItemConfig::IsDragging) return;
    handleTweener.Kill();
    handleTweener = Tween();
    HideHand();
    UserDataManager::Instance()->UpdateNewPlayer(kRoadLaid);
  });
}

// Step 2: the hand sweeps sideways across the roads until one is cut.
void BattlePanel::StartCutHint() {
  RectTransform* hand = handTrans.Get();
  if (!hand) return;
  hand->SetAnchoredPosition(kCutHintStart);
  hand->gameObject()->SetActive(true);
  hints.ShowStep("tutorial.cut");
  if (handleTweener) handleTweener.Kill();
  handleTweener = Tweens::AnchorX(hand, kCutHintEndX, kCutHintSeconds).Loop(-1, LoopMode::Restart);
}

// Does not stop the tween; the places that end a running hint kill it first.
void BattlePanel::HideHand() {
  if (RectTransform* hand = handTrans.Get()) hand->gameObject()->SetActive(false);
  hints.HideStep();
}

void BattlePanel::OnHandleBloodMessage(float pro) {
  // No troops anywhere (0 / 0) says nothing about the share: the bar stays.
  if (!std::isfinite(pro)) return;
  if (Image* bar = blueImage.Get()) bar->SetFillAmount(pro);
  auto* user = UserDataManager::Instance();
  // Needs level 2, a finished drag step and at least half of all troops, so 0.49 does nothing and
  // 0.5 starts the hint.
  if (pro >= 0.5f && user->LevelID() == 2 && user->NewPlayer() == kRoadLaid) {
    // The state moves on before the hint starts. Later messages with a share above one half then
    // fail the test and do not restart the sweep.
    user->UpdateNewPlayer(kCutShown);
    StartCutHint();
  }
}

void BattlePanel::OnHandleDisposeRoad() {
  auto* user = UserDataManager::Instance();
  // A road removed in any other tutorial state changes nothing here.
  if (user->NewPlayer() != kCutShown) return;
  user->UpdateNewPlayer(kDone);
  if (handleTweener) handleTweener.Kill();
  handleTweener = Tween();
  HideHand();
}

void BattlePanel::OnHandleTowerData(TowerData towerData) {
  // Runs for updates as well as new towers, since a tower can become full or change its kind after
  // its first report.
  hints.Notice(towerData);
  auto it = towerDic.find(towerData.instanceID);
  if (it != towerDic.end()) {
    it->second->UpdateTower(towerData);
    return;
  }
  // The first report of an instance id builds its read-out under the towers' transform; the map
  // owns it from then on.
  towerDic.emplace(towerData.instanceID, std::make_unique<TowerInfo>(towerData, towerTrans.Get()));
}

void BattlePanel::OnHandleBombBtn() {}

void BattlePanel::OnHandleAttackBonus() { screens::SetShown(boostBtn.Get(), Common::AdditionalAttack == 0); }

void BattlePanel::OnHandleBoostBtn() {
  screens::PlayClick();
  // The video may end after the panel has gone, so hiding the button is wrapped in WhileBuilt. The
  // bonus itself is global and is set either way.
  auto hide = WhileBuilt([this] { screens::SetShown(boostBtn.Get(), false); });
  ADManager::Instance()->ShowRewardVideo([hide] {
    hide();
    Common::AdditionalAttack = 1;
  });
}

void BattlePanel::OnHandleBackBtn() {
  // One way out per press: a second press while the advertisement shows
  // would lay out and open everything twice.
  if (leaving_) return;
  // Decided: the result, its gold and the level advance are on their way
  // and stand; the result screen comes as it would.
  if (GameCtrl::Instance()->GameState == GameState::GameEnd) return;
  // Stays set until the next OnOpenPanel, which makes the button work again.
  leaving_ = true;
  // Abandoned now, not when the advertisement ends: units still walking
  // behind it must not decide the battle and open its result screen.
  ItemConfigManager::Instance()->GameClear();
  // Captures nothing of this panel and goes through the singletons instead, so it does not depend
  // on the panel when the advertisement ends.
  ADManager::Instance()->ShowInterstitial([] {
    UIPanelManager::Instance()->ClosePanel(PanelType::BattlePanel);
    screens::GoHome();
  });
}

}  // namespace sl
