// The home screen as a player meets it: the PVP lock and the pointing hand by
// level, the start button and the start area over the battlefield, the PVP
// draw, the network button and the small buttons that lie over the start area.
#include <algorithm>
#include <set>

#include "app/Common.h"
#include "app/MessageManager.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "screens/home/GamePanel.h"
#include "services/ADManager.h"
#include "support/HomeFixture.h"

namespace sl::test {
namespace {

// Catches one message's arguments, with what was open when it came.
struct Catcher {
  std::vector<int> mates;
  std::vector<std::string> tips;
  std::vector<bool> tipPanelOpenAtTip;
  void OnHandleMateNum(int k) { mates.push_back(k); }
  void OnHandleTipMessage(std::string text) {
    tips.push_back(text);
    tipPanelOpenAtTip.push_back(UiQuery::IsOpen(PanelType::TipPanel));
  }
};

bool Active(GameObject* go) { return go && go->activeInHierarchy(); }

// Both templates hold every part their views ask for, with every sprite they
// name: the way home logs no error at all.
TEST_F(HomeTest, HomeOpensWithoutAnError) {
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(GoHome(5));
  ASSERT_NO_FATAL_FAILURE(GoHome(3));
  std::vector<std::string> errors;
  for (const auto& e : log.Entries())
    if (e.level == LogLevel::Error) errors.push_back(e.message);
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Selecting the battle tab closes the equipment screen, never built yet:
  // a notice, not an error.
  EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "the Panel type is not in dicEquipPanel"));
}

TEST_F(HomeTest, PvpLockAndHandFollowTheLevel) {
  struct Case {
    int level;
    bool lock;
    bool hand;
  } cases[] = {{1, true, false}, {4, true, false}, {5, false, true}, {6, false, false}, {120, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ASSERT_NO_FATAL_FAILURE(GoHome(c.level));
    EXPECT_EQ(TextOf("Level"), "第" + std::to_string(c.level) + "关");
    EXPECT_EQ(Active(PanelChild(PanelType::GamePanel, "PVP/Unlock")), c.lock);
    EXPECT_EQ(Active(PanelChild(PanelType::GamePanel, "PVP/HandTrans")), c.hand);
  }
}

TEST_F(HomeTest, LockedPvpButtonTakesNoPress) {
  ASSERT_NO_FATAL_FAILURE(GoHome(4));
  TapOrFail("PVPBtn");
  // The lock lies over the button: the press ends on it and does nothing.
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::GamePanel));
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::CommonPanel));
  EXPECT_EQ(GameCtrl::Instance()->PVPState(), -1);
  EXPECT_EQ(UserDataManager::Instance()->PVPBtnState(), 0);
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady);
}

TEST_F(HomeTest, HandPulsesFromOneOnEveryOpenAndIsGoneOnceThePvpButtonWasPressed) {
  ASSERT_NO_FATAL_FAILURE(GoHome(5));
  GameObject* hand = PanelChild(PanelType::GamePanel, "PVP/HandTrans");
  ASSERT_TRUE(Active(hand));
  auto swing = [&](float seconds) {
    float lo = 10, hi = 0;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      host.RunFrames(1);
      float s = hand->transform()->localScale().x;
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
    return std::make_pair(lo, hi);
  };
  auto [lo, hi] = swing(0.7f);
  EXPECT_NEAR(lo, 1.0f, 0.03f);
  EXPECT_NEAR(hi, 1.2f, 0.01f);
  // Opened again halfway up: the new pulse starts from 1 and is the only one
  // (a second pulse left running would hold the hand above 1).
  for (int again = 0; again < 3; ++again) {
    host.RunGameSeconds(0.15f);
    ASSERT_NO_FATAL_FAILURE(GoHome(5));
    std::tie(lo, hi) = swing(0.7f);
    EXPECT_NEAR(lo, 1.0f, 0.03f);
    EXPECT_LE(hi, 1.2001f);
    EXPECT_NEAR(hi, 1.2f, 0.01f);
  }

  TapOrFail("PVPBtn");
  EXPECT_EQ(UserDataManager::Instance()->PVPBtnState(), 1);
  for (int again = 0; again < 2; ++again) {
    ASSERT_NO_FATAL_FAILURE(GoHome(5));
    EXPECT_FALSE(Active(hand));
  }
}

TEST_F(HomeTest, PvpButtonDrawsOneToThreeOpponentsAndPreparesThatMatch) {
  Catcher catcher;
  MessageManager::AddListener("OnHandleMateNum", &catcher, &Catcher::OnHandleMateNum);
  ASSERT_NO_FATAL_FAILURE(GoHome(6));
  std::set<int> seen;
  const int presses = 30;
  for (int i = 0; i < presses; ++i) {
    SCOPED_TRACE("press " + std::to_string(i));
    int clicks = Clicks();
    catcher.mates.clear();
    TapOrFail("PVPBtn");
    ASSERT_EQ(catcher.mates.size(), 1u);
    int k = catcher.mates[0];
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 3);
    seen.insert(k);
    EXPECT_EQ(GameCtrl::Instance()->PVPState(), k);
    EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady);
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::GamePanel));
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::CommonPanel));
    if (Resources::Exists("Panel/PVPPanel")) {
      EXPECT_TRUE(UiQuery::IsOpen(PanelType::PVPPanel));
    }
    EXPECT_EQ(Clicks(), clicks);  // the PVP button is silent
    UIPanelManager::Instance()->ClosePanel(PanelType::PVPPanel);
    ASSERT_NO_FATAL_FAILURE(GoHome(6));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  MessageManager::RemoveListener("OnHandleMateNum", &catcher, &Catcher::OnHandleMateNum);
}

TEST_F(HomeTest, NetworkButtonTipsWithoutAConnectionAndGoesAwayWithOne) {
  Catcher catcher;
  MessageManager::AddListener("OnHandleTipMessage", &catcher, &Catcher::OnHandleTipMessage);
  ASSERT_NO_FATAL_FAILURE(GoHome(1));
  GameObject* wifi = PanelChild(PanelType::GamePanel, "LeftBtns/WifiBtn");
  ASSERT_TRUE(Active(wifi));

  Application::SetInternetReachability(NetworkReachability::NotReachable);
  int clicks = Clicks();
  TapOrFail("WifiBtn");
  EXPECT_EQ(Clicks(), clicks + 1);
  ASSERT_EQ(catcher.tips, (std::vector<std::string>{"Network Unavailable!"}));
  // The tip dialog is open before the text is sent to it.
  EXPECT_TRUE(catcher.tipPanelOpenAtTip[0]);
  EXPECT_TRUE(Active(wifi));
  UIPanelManager::Instance()->ClosePanel(PanelType::TipPanel);
  host.RunFrames(2);

  for (auto reachable : {NetworkReachability::ViaCarrierDataNetwork, NetworkReachability::ViaLocalAreaNetwork}) {
    ASSERT_NO_FATAL_FAILURE(GoHome(1));
    Application::SetInternetReachability(reachable);
    wifi->SetActive(true);
    TapOrFail("WifiBtn");
    EXPECT_FALSE(Active(wifi));
    EXPECT_EQ(catcher.tips.size(), 1u);
  }
  // Hidden for as long as the screen stays built.
  ASSERT_NO_FATAL_FAILURE(GoHome(2));
  EXPECT_FALSE(Active(wifi));
  std::string why;
  EXPECT_FALSE(Tap(host, "WifiBtn", &why));
  MessageManager::RemoveListener("OnHandleTipMessage", &catcher, &Catcher::OnHandleTipMessage);
}

TEST_F(HomeTest, NetworkFlagFollowsTheCheckStateMessage) {
  ASSERT_NO_FATAL_FAILURE(GoHome(1));
  auto* view = static_cast<GamePanel*>(UIPanelManager::Instance()->GetLogic(PanelType::GamePanel)->uiPanel.get());
  for (bool state : {true, false, true}) {
    MessageManager::BroadMessage("OnHandleCheckState", state);
    EXPECT_EQ(view->netState, state);
  }
}

// The start button and the start area over the battlefield: one press, one
// battle, on a small and a large phone.
struct StartCase {
  const char* press;
  int width, height;
};

class StartTest : public HomeTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  StartTest() : HomeTest(GetParam().width, GetParam().height) {}
};

TEST_P(StartTest, OnePressClosesHomeOpensTheHudAndStartsTheBattleOnce) {
  ASSERT_NO_FATAL_FAILURE(GoHome(3));
  ASSERT_GT(Common::LevelTowerTrans()->childCount(), 0);
  ASSERT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady);
  int clicks = Clicks();
  TapOrFail(GetParam().press);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
  EXPECT_EQ(GameCtrl::Instance()->PVPState(), -1);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::GamePanel));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::CommonPanel));
  if (Resources::Exists("Panel/BattlePanel")) {
    EXPECT_TRUE(UiQuery::IsOpen(PanelType::BattlePanel));
  }
  // Leaving the bar asks for the banner again.
  ADManager* ads = ADManager::Instance();
  EXPECT_TRUE(ads->bannerShowState || ads->mExpressBannerAd);
  // The battle runs on: the towers were started once, nothing re-laid them.
  int towers = Common::LevelTowerTrans()->childCount();
  host.RunGameSeconds(1.0f);
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
  EXPECT_EQ(Common::LevelTowerTrans()->childCount(), towers);
}

INSTANTIATE_TEST_SUITE_P(Home, StartTest,
                         ::testing::Values(StartCase{"StartBtn", 1080, 2400}, StartCase{"StartObj", 1080, 2400},
                                           StartCase{"StartBtn", 405, 878}, StartCase{"StartObj", 405, 878}),
                         [](const auto& row) {
                           return std::string(row.param.press) + "_" + std::to_string(row.param.width);
                         });

// The small buttons lie over the start area: pressing one never starts the
// battle.
struct SmallButton {
  const char* name;
  int clicks;
  PanelType opens;
};

class SmallButtonTest : public HomeTest, public ::testing::WithParamInterface<SmallButton> {};

TEST_P(SmallButtonTest, PressStaysHomeWithItsSoundAndDialog) {
  const SmallButton& b = GetParam();
  ASSERT_NO_FATAL_FAILURE(GoHome(2));
  int clicks = Clicks();
  TapOrFail(b.name);
  EXPECT_EQ(Clicks(), clicks + b.clicks);
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::GamePanel));
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::CommonPanel));
  if (b.opens != PanelType::None && Resources::Exists("Panel/" + EnumName(b.opens))) {
    EXPECT_TRUE(UiQuery::IsOpen(b.opens));
  }
}

INSTANTIATE_TEST_SUITE_P(Home, SmallButtonTest,
                         ::testing::Values(SmallButton{"SettingBtn", 1, PanelType::SettingPanel},
                                           SmallButton{"SignBtn", 1, PanelType::None},
                                           SmallButton{"RankBtn", 1, PanelType::None},
                                           SmallButton{"ShareBtn", 0, PanelType::None},
                                           SmallButton{"SideBtn", 1, PanelType::SidePanel}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::test
