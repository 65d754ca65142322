#include "screens/result/CelebratePanel.h"

#include <string>

#include "app/Common.h"
#include "app/MessageManager.h"
#include "battle/GameCtrl.h"
#include "data/ConfigData.h"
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
#include "services/AtlasManager.h"
#include "services/AudioManager.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(CelebratePanel);

namespace {
constexpr int kBlockLevels = 20;
constexpr int kSceneCount = 4;
constexpr int kGoldVideoTimes = 3;
constexpr float kMaskSeconds = 0.2f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 1.0f;
}  // namespace

void CelebratePanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (PanelContainer* c = panelContainer.Get()) {
    goldText = c->Get<Text>("GoldNum");
    rewardText = c->Get<Text>("RewardGold");
    victoryObj = c->Get<GameObject>("VictoryBG");
    failObj = c->Get<GameObject>("FailBG");
    boostBtn = c->Get<Button>("BoostBtn");
    againBtn = c->Get<Button>("AgainBtn");
    goldBtn = c->Get<Button>("GoldBtn");
    nextBtn = c->Get<Button>("NextBtn");
    sceneImage = c->Get<Image>("SceneImage");
    sceneMaskImage = c->Get<Image>("SceneMask");
    maskText = c->Get<Text>("MaskText");
  }
  screens::BindClick(boostBtn.Get(), [this] { OnHandleBoostBtn(); });
  screens::BindClick(goldBtn.Get(), [this] { OnHandleGoldBtn(); });
  screens::BindClick(nextBtn.Get(), [this] { OnHandleNextBtn(); });
  screens::BindClick(againBtn.Get(), [this] { OnHandleAgainBtn(); });
  // The two messages let other code hand over the result or ask for a new gold figure without
  // holding this panel.
  AddMessageListener("SetFailObjState", this, &CelebratePanel::SetFailObjState);
  AddMessageListener("OnHandleGoldMessage", this, &CelebratePanel::OnHandleGoldMessage);
}

void CelebratePanel::Init() {
  BasePanel::Init();
  for (Button* b : {goldBtn.Get(), boostBtn.Get()})
    if (b) Tweens::Scale(b->transform(), kPulseScale, kPulseSeconds).Loop(-1, LoopMode::Yoyo);
}

void CelebratePanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  ++opening;
  laidOut = -1;
  AudioManager::Instance()->Pause();
  OnHandleGoldMessage();
}

void CelebratePanel::RefreshPanel() { BasePanel::RefreshPanel(); }

void CelebratePanel::ClosePanel() {
  // The result screen gives back the music it paused, unless the player
  // switched it off.
  AudioManager::Instance()->ResumeMusic();
  BasePanel::ClosePanel();
}

// Reads the total afresh on opening and on the message of its name, so no amount has to be passed
// along.
void CelebratePanel::OnHandleGoldMessage() {
  if (Text* t = goldText.Get()) t->SetText(std::to_string(UserDataManager::Instance()->TotalGold()));
}

void CelebratePanel::SetFailObjState(bool state) {
  if (GameObject* o = failObj.Get()) o->SetActive(state);
  if (GameObject* o = victoryObj.Get()) o->SetActive(!state);
  if (state) {
    AudioManager::Instance()->PlayAudio("GameLose");
    return;
  }
  AudioManager::Instance()->PlayAudio("GameWin");
  RefreshProgress();
  int level = UserDataManager::Instance()->LevelID();
  // Paid already, in the save that advanced the level (the result sequence).
  goldNum = UserData::LevelReward(level);
  if (Text* t = rewardText.Get()) t->SetText("+ " + std::to_string(goldNum));
}

// At level 47 the player is 7 levels into the block: the text is 35%, the mask fill 1 - 7 / 20 =
// 0.65 and the scene 2 % 4 + 1 = 3. After 80 levels the scenes repeat.
void CelebratePanel::RefreshProgress() {
  int level = UserDataManager::Instance()->LevelID();
  int p = level % kBlockLevels;
  // 100 / 20 divides evenly; a block length that does not divide 100 would distort the percentage.
  if (Text* t = maskText.Get()) t->SetText(std::to_string(100 / kBlockLevels * p) + "%");
  if (Image* mask = sceneMaskImage.Get()) {
    // A fill still running on the mask would pull against the new one.
    Tweens::KillAll(mask);
    Tweens::Fill(mask, 1.0f - static_cast<float>(p) / kBlockLevels, kMaskSeconds);
  }
  int sceneId = (level / kBlockLevels) % kSceneCount + 1;
  std::string icon = ConfigData::Instance()->GetSceneIcon(sceneId);
  // Without a sprite for the icon the former picture stays.
  if (Image* picture = sceneImage.Get())
    if (auto sprite = AtlasManager::Instance()->LoadSprite("Scene", icon)) picture->SetSprite(sprite);
}

void CelebratePanel::GoHome() {
  UIPanelManager::Instance()->ClosePanel(PanelType::CelebratePanel);
  screens::GoHome();
  laidOut = GameCtrl::Instance()->BattlefieldSerial();
}

void CelebratePanel::OnHandleNextBtn() {
  screens::PlayClick();
  GoHome();
}

void CelebratePanel::OnHandleAgainBtn() {
  screens::PlayClick();
  GoHome();
}

void CelebratePanel::OnHandleGoldBtn() {
  screens::PlayClick();
  int reward = goldNum * kGoldVideoTimes;
  // The gold is paid in any case; only a screen still open leads home.
  auto home = WhileBuilt([this] {
    if (panelObj->activeSelf()) GoHome();
  });
  ADManager::Instance()->ShowRewardVideo([home, reward] {
    UserDataManager::Instance()->UpdateGold(reward);
    home();
  });
}

void CelebratePanel::OnHandleBoostBtn() {
  screens::PlayClick();
  const int boughtAt = opening;
  ADManager::Instance()->ShowRewardVideo(WhileBuilt([this, boughtAt] {
    // The bonus belongs to the battlefield this screen lays out.
    if (panelObj->activeSelf()) {
      GoHome();
      // After GameReady, which resets it: the battle just laid out gets the bonus.
      Common::AdditionalAttack = 1;
      return;
    }
    // A reward that arrives after the player left this screen still belongs
    // to the battlefield it laid out, ready or already running; a later
    // result or battlefield has made it someone else's.
    if (boughtAt != opening || laidOut != GameCtrl::Instance()->BattlefieldSerial()) return;
    Common::AdditionalAttack = 1;
    MessageManager::BroadMessage("OnHandleAttackBonus");
  }));
}

}  // namespace sl
