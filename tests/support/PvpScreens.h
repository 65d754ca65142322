// A headless game for the PVP screens: the main scene with the tables
// loaded, the home screen reached when the game has a loading screen, and
// quick ways to start a match or end one as the game's own callers do.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/MessageManager.h"
#include "battle/GameCtrl.h"
#include "data/ConfigData.h"
#include "data/UserDataManager.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "screens/pvp/PVPPanel.h"
#include "screens/pvp/PVPSettlementPanel.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl::test {

class PvpScreens : public ::testing::Test {
 protected:
  // A fresh game with the ad network answering as `ads` says from the start.
  void Boot(std::uint64_t seed = 7, float frameSeconds = 0.02f, const AdScript& ads = AdScript::NoFill()) {
    host.reset();
    host.emplace(HeadlessOptions{.frameSeconds = frameSeconds, .screenWidth = 1080, .screenHeight = 2400,
                                 .dataDir = dir.Str(), .seed = seed});
    SimulatedAdNetwork::Script() = ads;
    host->RunFrames(1);
    if (UiQuery::IsOpen(PanelType::LoadingPanel)) {
      ASSERT_TRUE(ReachHome(*host)) << "the home screen never opened";
    }
    ASSERT_TRUE(host->RunUntil([] { return ConfigData::Instance()->NameArr() && ConfigData::Instance()->PlayerNameArr(); }, 600));
  }

  // What the home screen's PVP button and the settlement's again button do.
  void StartMatch(int opponents) {
    GameCtrl::Instance()->GameReady(opponents);
    UIPanelManager::Instance()->OpenPanel(PanelType::PVPPanel);
    MessageManager::BroadMessage<int>("OnHandleMateNum", opponents);
  }

  // A decided PVP battle: the controller ends it and opens the settlement,
  // then the referee says who won.
  void EndMatch(int opponents, bool won) {
    if (GameCtrl::Instance()->PVPState() != opponents) GameCtrl::Instance()->GameReady(opponents);
    GameCtrl::Instance()->OnHandleGameState(GameState::GameEnd);
    ASSERT_TRUE(UiQuery::IsOpen(PanelType::PVPSettlementPanel));
    MessageManager::BroadMessage<bool>("OnHandleRankState", won);
  }

  static PVPPanel* Matching() { return View<PVPPanel>(PanelType::PVPPanel); }
  static PVPSettlementPanel* Settlement() { return View<PVPSettlementPanel>(PanelType::PVPSettlementPanel); }

  template <typename T>
  static T* View(PanelType type) { return PanelView<T>(type); }

  // An object of a panel by its path under the panel's root.
  static GameObject* Part(const BasePanel* view, const std::string& path) {
    if (!view || !view->panelObj) return nullptr;
    Transform* t = view->panelObj->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static bool Shown(const BasePanel* view, const std::string& path) {
    GameObject* go = Part(view, path);
    return go && go->activeInHierarchy();
  }

  void RunSeconds(float s) { host->RunGameSeconds(s); }

  TempDir dir;
  std::optional<HeadlessHost> host;
};

}  // namespace sl::test
