// The player's pause over a real battle: the HUD's button, Escape and a lost
// window focus stop the battle's time; the overlay resumes, opens the
// settings or goes home.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "battle/BattlePause.h"
#include "sim/BattleTrace.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "support/BattleScreens.h"

namespace sl {
namespace {

using test::Tap;
using test::Towers;

class PauseTest : public test::BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    // Blue sends at red; red, at level 2, lays its own road 16 s in.
    StartBattle(Towers({{{-10, 0, -22}, 0, 30}, {{10, 0, 20}, 3, 12}, {{14, 0, -4}, 2, 6}}));
    trace = std::make_unique<BattleTrace>(out);
    pointer->Drag(0, 1);
    Run(pointer->Frames());
  }
  void TearDown() override {
    trace.reset();
    Application::SetFocused(true);
    BattleScreenTest::TearDown();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      host().RunFrames(1);
      trace->AfterFrame();
    }
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame)); }
  bool OverlayShown() {
    GameObject* mask = PanelChild(PanelType::BattlePanel, "PauseMask");
    return mask && mask->activeInHierarchy();
  }
  void PressEscape() {
    Input::QueueKey(KeyCode::Escape, true);
    Run(1);
    Input::QueueKey(KeyCode::Escape, false);
    Run(1);
  }
  // Everything a paused battle must hold still.
  struct Still {
    std::string trace;
    float time;
    int blood[3];
    int roads;
  };
  Still Now() {
    return {out.str(), Time::time(), {battle->Tower(0)->BloodValue(), battle->Tower(1)->BloodValue(),
            battle->Tower(2)->BloodValue()}, battle->Tower(0)->RoadNum() + battle->Tower(1)->RoadNum()};
  }
  void ExpectHeldFor(float seconds, const char* how) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(BattlePause::IsPaused());
    EXPECT_TRUE(OverlayShown());
    Still before = Now();
    RunSeconds(seconds);
    Still after = Now();
    EXPECT_EQ(after.trace, before.trace) << "the trace went on while paused";
    EXPECT_FLOAT_EQ(after.time, before.time);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after.blood[i], before.blood[i]) << "tower " << i;
    EXPECT_EQ(after.roads, before.roads);
  }
  void ExpectRunning() {
    EXPECT_FALSE(BattlePause::IsPaused());
    EXPECT_FALSE(OverlayShown());
    std::string before = out.str();
    RunSeconds(2);
    EXPECT_NE(out.str(), before) << "the battle goes on after the pause";
  }

  std::ostringstream out;
  std::unique_ptr<BattleTrace> trace;
};

TEST_F(PauseTest, EveryWayToPauseHoldsTheBattleUntilResumed) {
  RunSeconds(2);
  ASSERT_NE(out.str(), "") << "units and snapshots are traced";

  ASSERT_TRUE(Tap(host(), "PauseBtn"));
  // Past red's decision time: no enemy decides, no unit arrives.
  ExpectHeldFor(20, "pause button");
  // The hand acts on nothing under the overlay: no drag, no cut.
  pointer->Drag(0, 2);
  Run(pointer->Frames());
  pointer->Cut(0, 1);
  Run(pointer->Frames());
  EXPECT_EQ(battle->Tower(0)->RoadNum(), 1);
  ASSERT_TRUE(Tap(host(), "ResumeBtn"));
  ExpectRunning();

  PressEscape();
  ExpectHeldFor(5, "Escape");
  PressEscape();
  ExpectRunning();

  // The window losing the focus pauses; getting it back leaves the choice to the player.
  Application::SetFocused(false);
  Run(1);
  Application::SetFocused(true);
  Run(1);
  ExpectHeldFor(5, "focus lost");
  ASSERT_TRUE(Tap(host(), "ResumeBtn"));
  ExpectRunning();
  // A browser tab coming back brings its hide and show together, between two frames.
  Application::SetFocused(false);
  Application::SetFocused(true);
  Run(1);
  ExpectHeldFor(2, "hidden and shown between frames");
  ASSERT_TRUE(Tap(host(), "ResumeBtn"));
  ExpectRunning();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, OverlayOpensTheSettingsAndGoesHomeAsTheBackButton) {
  ASSERT_TRUE(Tap(host(), "PauseBtn"));
  ASSERT_TRUE(Tap(host(), "PauseSettingBtn"));
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::SettingPanel));
  ExpectHeldFor(3, "settings over the pause");
  // Escape belongs to the dialog while it is open.
  PressEscape();
  EXPECT_TRUE(BattlePause::IsPaused());
  ASSERT_TRUE(Tap(host(), "CloseBtn"));
  EXPECT_TRUE(OverlayShown());

  ASSERT_TRUE(Tap(host(), "PauseHomeBtn"));
  EXPECT_FALSE(BattlePause::IsPaused());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  ASSERT_TRUE(test::WaitPanel(host(), PanelType::GamePanel, 5)) << "home, as the back button goes";
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::BattlePanel));
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady) << "a fresh battlefield behind home";
  // Nothing pauses outside a running battle.
  EXPECT_FALSE(BattlePause::Pause());
}

}  // namespace
}  // namespace sl
