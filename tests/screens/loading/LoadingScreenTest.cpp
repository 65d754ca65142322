// The loading screen as a player meets it, on the headless host with the
// game's own scene: signing in, the compliance answers, the five-second
// spinner on the game clock, and the hand-over to the home screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Common.h"
#include "data/UserDataManager.h"
#include "platform/account/SimulatedAccountService.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/loading/LoadingPanel.h"
#include "services/AudioManager.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

class LoadingScreenTest : public ::testing::Test {
 protected:
  // A run of the game on this test's data folder; the services' scripts may
  // be set before the first frame.
  void Launch() {
    host.reset();
    host = std::make_unique<HeadlessHost>(HeadlessOptions{.dataDir = dir.Str(), .seed = 7});
  }
  LoadingPanel* Loading() {
    BaseLogic* logic = UIPanelManager::Instance()->GetLogic(PanelType::LoadingPanel);
    return logic ? dynamic_cast<LoadingPanel*>(logic->uiPanel.get()) : nullptr;
  }
  bool LoginShows() { return UiQuery::FindTapPoint("LoginBtn").has_value(); }
  // Frames until the login button shows (false if it never does).
  bool WaitForLogin(int frames = 60) {
    return host->RunUntil([&] { return LoginShows(); }, frames);
  }
  bool TowersLaidOut() { return Common::LevelTowerTrans() && Common::LevelTowerTrans()->childCount() > 0; }

  test::TempDir dir;
  std::unique_ptr<HeadlessHost> host;
};

TEST_F(LoadingScreenTest, FreshPlayerSignsInAndHomeOpensFiveSecondsAfterTheAnswer) {
  Launch();
  host->RunFrames(1);
  EXPECT_EQ(UiQuery::OpenPanels(), std::vector<PanelType>{PanelType::LoadingPanel});
  EXPECT_FALSE(LoginShows()) << "hidden until the service says nobody is signed in";
  ASSERT_TRUE(WaitForLogin());
  host->RunFrames(30);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::LoadingPanel)) << "nothing moves without a sign-in";
  EXPECT_EQ(SimulatedAccountService::ComplianceChecksStarted(), 0);

  ASSERT_TRUE(test::Tap(*host, "LoginBtn"));
  ASSERT_TRUE(host->RunUntil([] { return SimulatedAccountService::ComplianceChecksStarted() == 1; }, 10));
  host->RunFrames(2);  // the answer, 500
  ASSERT_TRUE(Loading() && Loading()->timer);
  EXPECT_FALSE(LoginShows());
  float spinStart = Time::time();
  host->RunGameSeconds(4.9f);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::LoadingPanel));
  EXPECT_FALSE(LoadingPanel::GameStart);
  // 100 degrees a second, clockwise as the player sees it (one frame's turn of slack).
  float z = Loading()->progressTrans->localEulerAngles().z;
  float turned = 100.0f * Loading()->timer->GetTimeElapsed();
  EXPECT_NEAR(std::fmod(z + 720.0f, 360.0f), 360.0f - std::fmod(turned, 360.0f), 1.2f);
  ASSERT_TRUE(test::WaitPanel(*host, PanelType::GamePanel, 0.3f));
  EXPECT_NEAR(Time::time() - spinStart, 5.0f, 0.05f);
  EXPECT_TRUE(LoadingPanel::GameStart);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::LoadingPanel));
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::CommonPanel));
  EXPECT_TRUE(TowersLaidOut()) << "the current level waits behind the home screen";

  // The next run finds the account: the login button never shows.
  Launch();
  bool everShown = false;
  bool home = host->RunUntil([&] {
    everShown = everShown || LoginShows();
    return UiQuery::IsOpen(PanelType::GamePanel);
  }, 700);
  EXPECT_TRUE(home);
  EXPECT_FALSE(everShown);
  EXPECT_EQ(SimulatedAccountService::LoginsStarted(), 0);
}

TEST_F(LoadingScreenTest, CancelledLoginAsksAgainAndThenSignsIn) {
  for (const char* option : {"cancel-once", "fail-once"}) {
    SCOPED_TRACE(option);
    Launch();
    SimulatedAccountService::Script().SetLoginOption(option);
    ASSERT_TRUE(WaitForLogin());
    ASSERT_TRUE(test::Tap(*host, "LoginBtn"));
    host->RunFrames(10);
    // One tap, two logins: the refused one was asked again at once.
    EXPECT_EQ(SimulatedAccountService::LoginsStarted(), 2);
    EXPECT_TRUE(SimulatedAccountService::SignedIn());
    EXPECT_TRUE(test::WaitPanel(*host, PanelType::GamePanel, 6.0f));
    SimulatedAccountService::Logout();
  }
}

TEST_F(LoadingScreenTest, ComplianceAnswersThatSendThePlayerBackToTheLogin) {
  for (int code : {1000, 1001, 1050, 1100, 9002}) {
    SCOPED_TRACE(code);
    Launch();
    SimulatedAccountService::Script().complianceCode = code;
    ASSERT_TRUE(WaitForLogin());
    ASSERT_TRUE(test::Tap(*host, "LoginBtn"));
    host->RunFrames(10);
    EXPECT_TRUE(LoginShows());
    EXPECT_FALSE(SimulatedAccountService::SignedIn()) << "signed out";
    EXPECT_FALSE(Loading()->timer);
    if (code != 1100) continue;
    // Signing in again repeats the check; this time the player may play.
    SimulatedAccountService::Script().complianceCode = ComplianceCode::kMayPlay;
    ASSERT_TRUE(test::Tap(*host, "LoginBtn"));
    EXPECT_TRUE(test::WaitPanel(*host, PanelType::GamePanel, 6.0f));
    EXPECT_EQ(SimulatedAccountService::ComplianceChecksStarted(), 2);
    SimulatedAccountService::Logout();
  }
}

TEST_F(LoadingScreenTest, NoNetworkShowsTheTipAndOtherCodesChangeNothing) {
  struct Case {
    int code;
    bool tip;
  };
  for (Case c : {Case{1200, true}, Case{777, false}}) {
    SCOPED_TRACE(c.code);
    Launch();
    SimulatedAccountService::Script().complianceCode = c.code;
    ASSERT_TRUE(WaitForLogin());
    ASSERT_TRUE(test::Tap(*host, "LoginBtn"));
    host->RunFrames(5);
    EXPECT_EQ(UiQuery::IsOpen(PanelType::TipPanel), c.tip);
    if (c.tip) {
      EXPECT_EQ(test::TextOf("Tip"), "网络连接异常!");
    }
    // The screen waits: signed in, no login button, no spinner, no home.
    host->RunGameSeconds(8.0f);
    EXPECT_TRUE(SimulatedAccountService::SignedIn());
    EXPECT_FALSE(LoginShows());
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::GamePanel));
    EXPECT_TRUE(UiQuery::IsOpen(PanelType::LoadingPanel));
    SimulatedAccountService::Logout();
  }
}

TEST_F(LoadingScreenTest, SplashHoldingTheClockHoldsTheSpinner) {
  Launch();
  AdFill& splash = SimulatedAdNetwork::Script().splash;
  splash.fill = true;
  splash.viewer = AdViewer::Wait;  // up until it is closed
  ASSERT_TRUE(WaitForLogin());
  ASSERT_TRUE(test::Tap(*host, "LoginBtn"));
  ASSERT_TRUE(host->RunUntil([] { return SimulatedAdNetwork::ShowingOf(AdKind::Splash) != nullptr; }, 300));
  host->RunFrames(2);
  ASSERT_TRUE(Loading() && Loading()->timer) << "the compliance answer came before the splash";
  EXPECT_EQ(Time::timeScale(), 0.0f);
  float elapsed = Loading()->timer->GetTimeElapsed();
  float z = Loading()->progressTrans->localEulerAngles().z;
  host->RunFrames(900);  // ten seconds of frames
  EXPECT_FLOAT_EQ(Loading()->timer->GetTimeElapsed(), elapsed);
  EXPECT_FLOAT_EQ(Loading()->progressTrans->localEulerAngles().z, z);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::GamePanel));
  EXPECT_FALSE(LoadingPanel::GameStart);

  SimulatedAdNetwork::ShowingOf(AdKind::Splash)->Close();
  host->RunFrames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  float start = Time::time();
  ASSERT_TRUE(test::WaitPanel(*host, PanelType::GamePanel, 6.0f));
  EXPECT_NEAR(Time::time() - start, 5.0f - elapsed, 0.05f);
}

TEST_F(LoadingScreenTest, AgeNoticeOpensAndClosesWithAClick) {
  Launch();
  auto* backend = RecordingAudioBackend::Active();
  host->RunFrames(2);
  backend->Clear();
  EXPECT_FALSE(test::HasText("NoticeText"));
  ASSERT_TRUE(test::Tap(*host, "AgeBtn"));
  EXPECT_NE(test::TextOf("NoticeTitle"), "");
  EXPECT_NE(test::TextOf("NoticeText").find("12周岁"), std::string::npos);
  ASSERT_TRUE(test::Tap(*host, "CloseBtn"));
  EXPECT_FALSE(test::HasText("NoticeText"));
  int clicks = 0;
  for (const auto& p : backend->History()) clicks += p.clip == "Audio/UI_Click";
  EXPECT_EQ(clicks, 2);
}

TEST_F(LoadingScreenTest, MusicAtStartUpFollowsTheProfile) {
  for (int music : {0, 1}) {
    SCOPED_TRACE(music);
    Launch();
    UserDataManager::Instance()->UpdateMusic(music);
    Launch();  // the next start reads the saved setting
    host->RunFrames(1);
    EXPECT_EQ(AudioManager::Instance()->IsAudioPlaying(), music == 1);
  }
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// The loading screen and its age notice on a small and a large phone: every
// shown widget on the screen, every label whole and at least 14 pixels
// high, and nothing logged as an error (every part and sprite exists).
class LoadingLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void ExpectReadable(const std::string& what) {
    SCOPED_TRACE(what);
    auto [w, h] = GetParam();
    BaseLogic* logic = UIPanelManager::Instance()->GetLogic(PanelType::LoadingPanel);
    ASSERT_TRUE(logic && logic->uiPanel);
    int texts = 0;
    for (Graphic* g : logic->uiPanel->panelObj->GetComponentsInChildren<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      const std::string path = UiQuery::PathOf(g->gameObject());
      for (Vector2 c : g->ScreenCorners()) {
        EXPECT_GE(c.x, -1.0f) << path;
        EXPECT_LE(c.x, w + 1.0f) << path;
        EXPECT_GE(c.y, -1.0f) << path;
        EXPECT_LE(c.y, h + 1.0f) << path;
      }
      auto* t = dynamic_cast<Text*>(g);
      if (!t || t->text.empty()) continue;
      const TextLayoutResult& layout = t->Layout();
      EXPECT_EQ(layout.truncatedLines, 0) << path;
      EXPECT_LE(layout.width, t->rectTransform()->rect().width + 1.0f) << path;
      EXPECT_GE(t->fontSize * t->canvas()->scaleFactor(), 14.0f) << path;
      ++texts;
    }
    EXPECT_GE(texts, 4);
  }
  test::TempDir dir;
};

TEST_P(LoadingLayoutTest, BothViewsFitTheScreenAndRead) {
  LogCapture log;
  HeadlessHost host({.screenWidth = GetParam().first, .screenHeight = GetParam().second, .dataDir = dir.Str()});
  ASSERT_TRUE(host.RunUntil([] { return UiQuery::FindTapPoint("LoginBtn").has_value(); }, 60));
  ExpectReadable("with the login button");
  ASSERT_TRUE(test::Tap(host, "AgeBtn"));
  ExpectReadable("with the age notice");
  for (const LogEntry& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

INSTANTIATE_TEST_SUITE_P(Phones, LoadingLayoutTest,
                         ::testing::Values(std::pair{405, 878}, std::pair{1080, 2400}, std::pair{1080, 1920}));

}  // namespace
}  // namespace sl
