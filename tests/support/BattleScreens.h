// Battles with their screens on the headless host: the HUD over a running
// battle, the result screen after it, the player's hand on towers, roads and
// widgets, and an advertising network that fills or not as a case needs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/Common.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/LevelConfig.h"
#include "sim/BattleHost.h"
#include "sim/PointerDriver.h"
#include "data/UserDataManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/ADManager.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl::test {

struct TowerAt {
  Vector3 pos;
  int color;
  int blood;
};

// A campaign layout of plain soldier towers.
inline LevelConfig Towers(std::initializer_list<TowerAt> towers) {
  LevelConfig c;
  c.LeveleID = 1;
  c.SceneID = 1;
  for (const TowerAt& t : towers) c.ItemArr.push_back({t.pos, {}, "Tower_001", t.blood, t.color, 0});
  return c;
}

// Every format fills; a rewarded video is watched to its reward a second
// after it shows; full-screen ads wait for the test to end them.
inline AdScript WatchingAds() {
  AdScript s = AdScript::Interactive();
  s.splash.fill = false;
  s.reward.viewer = AdViewer::WatchToEnd;
  s.reward.viewSeconds = 1.0f;
  return s;
}

class BattleScreenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override { Boot(AdScript::NoFill()); }
  void TearDown() override {
    pointer.reset();
    battle.reset();
  }
  // A fresh run whose advertising network answers as `ads` says.
  void Boot(const AdScript& ads) {
    pointer.reset();
    battle.reset();
    battle = std::make_unique<BattleHost>(BattleHostOptions{.dataDir = dir.Str(), .seed = 11, .frameSeconds = kFrame});
    ASSERT_TRUE(battle->Ready()) << battle->Error();
    SimulatedAdNetwork::Script() = ads;
    pointer = std::make_unique<PointerDriver>(*battle);
    audio = RecordingAudioBackend::Active();
    if (audio) audio->Clear();
  }
  HeadlessHost& host() { return battle->host(); }
  UserDataManager* user() { return UserDataManager::Instance(); }

  // What start-up leaves behind: the home screen over the profile's campaign battlefield.
  void AtHome() {
    GameCtrl::Instance()->GameReady(-1);
    host().RunFrames(1);
    UIPanelManager::Instance()->OpenPanel(PanelType::CommonPanel);
    UIPanelManager::Instance()->OpenPanel(PanelType::GamePanel);
    host().RunFrames(1);
  }
  // The home screen's start button.
  void TapStart() { ASSERT_TRUE(Tap(host(), "StartBtn")) << "no start button on the home screen"; }

  // A battle on `layout` as the start button starts one: home closes, the
  // HUD opens, then the battle runs.
  void StartBattle(const LevelConfig& layout) {
    battle->PrepareLayout(layout, -1);
    host().RunFrames(1);
    for (PanelType home : {PanelType::GamePanel, PanelType::CommonPanel})
      if (UiQuery::IsOpen(home)) UIPanelManager::Instance()->ClosePanel(home);
    UIPanelManager::Instance()->OpenPanel(PanelType::BattlePanel);
    GameCtrl::Instance()->OnHandleGameState(GameState::GameStart);
    host().RunFrames(1);
  }

  template <typename View>
  View* ViewOf(PanelType type) { return PanelView<View>(type); }
  // An object of an open panel by its path under the panel's root.
  GameObject* PanelChild(PanelType type, const std::string& path) { return PanelObject(type, path); }

  bool Until(const std::function<bool()>& done, float seconds = 30) {
    return host().RunUntil(done, static_cast<int>(seconds / kFrame) + 1);
  }
  // A rewarded video loaded and waiting to be shown.
  bool ReadyRewardVideo() {
    host().RunFrames(static_cast<int>(2.0f / kFrame));  // past the start-up preloads
    ADManager* ads = ADManager::Instance();
    if (!ads->rewardAd) ads->LoadReward();
    return Until([ads] { return ads->rewardAd != nullptr; }, 5);
  }
  // A fresh run whose player watches the videos offered; with `videoReady`
  // one is loaded and waiting, without it the network has none to give.
  void BootWatchingVideos(bool videoReady) {
    AdScript ads = test::WatchingAds();
    ads.reward.fill = videoReady;
    Boot(ads);
    if (videoReady) {
      ASSERT_TRUE(ReadyRewardVideo());
    }
  }
  // How many times an effect played as a one-shot since the run started.
  int Played(const std::string& clip) const {
    int n = 0;
    if (audio)
      for (const auto& p : audio->History()) n += p.oneShot && p.clip.find(clip) != std::string::npos;
    return n;
  }

  TempDir dir;
  std::unique_ptr<BattleHost> battle;
  std::unique_ptr<PointerDriver> pointer;
  RecordingAudioBackend* audio = nullptr;
};

}  // namespace sl::test
