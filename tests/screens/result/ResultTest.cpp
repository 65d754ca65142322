// The level result after real battles: the reward and progress by level,
// a loss, the three ways home and what the videos buy, and the music.
#include <gtest/gtest.h>

#include <string>

#include "app/Common.h"
#include "data/ConfigData.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "screens/result/CelebratePanel.h"
#include "services/AudioManager.h"
#include "support/BattleScreens.h"

namespace sl {
namespace {

using test::Towers;

class ResultTest : public test::BattleScreenTest {
 protected:
  // Plays a campaign battle at profile level `level` to its end: a win takes
  // the lone grey tower with a drag, a loss waits for the red tower to take
  // the lone blue one. True once the result screen shows.
  bool Finish(int level, bool win) {
    user()->SetLevelID(level);
    if (win)
      StartBattle(Towers({{{0, 0, -8}, 0, 30}, {{0, 0, 8}, 2, 1}}));
    else
      StartBattle(Towers({{{0, 0, -10}, 0, 1}, {{0, 0, 10}, 3, 3}}));
    if (win) {
      pointer->Drag(0, 1);
      host().RunFrames(pointer->Frames());
    }
    if (!test::WaitPanel(host(), PanelType::CelebratePanel, 40)) return false;
    host().RunGameSeconds(0.3f);  // the mask's tween
    return true;
  }
  CelebratePanel* Result() { return ViewOf<CelebratePanel>(PanelType::CelebratePanel); }
  bool Shown(const std::string& path) {
    GameObject* o = PanelChild(PanelType::CelebratePanel, path);
    return o && o->activeInHierarchy();
  }
  AudioSource* Music() { return Common::BGAudioSource(); }
  void ExpectHomeWithFreshBattlefield(int level) {
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::CelebratePanel));
    EXPECT_TRUE(UiQuery::IsOpen(PanelType::CommonPanel));
    EXPECT_TRUE(UiQuery::IsOpen(PanelType::GamePanel));
    EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameReady);
    EXPECT_EQ(GameCtrl::Instance()->PVPState(), -1);
    EXPECT_EQ(GameCtrl::Instance()->LevelID(), level);
  }
};

TEST_F(ResultTest, AWinPaysByTheLevelReachedAndShowsTheBlocksProgress) {
  struct Case {
    int won;      // the level played; L is the one after it (120 stays)
    int reward;   // 30 + 10 * (L / 20)
    const char* percent;
    float mask;   // 1 - (L % 20) / 20
    int scene;    // (L / 20) % 4 + 1
  };
  const Case cases[] = {
      {1, 30, "10%", 0.9f, 1}, {19, 40, "0%", 1.0f, 2},  {38, 40, "95%", 0.05f, 2},
      {79, 70, "0%", 1.0f, 1}, {120, 90, "0%", 1.0f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("won level " + std::to_string(c.won));
    Boot(AdScript::NoFill());
    int gold = user()->TotalGold();
    ASSERT_TRUE(Finish(c.won, true));
    EXPECT_TRUE(Shown("VictoryBG"));
    EXPECT_FALSE(Shown("FailBG"));
    EXPECT_EQ(test::TextOf("RewardGold"), "+ " + std::to_string(c.reward));
    EXPECT_EQ(user()->TotalGold(), gold + c.reward);
    EXPECT_EQ(test::TextOf("GoldNum"), std::to_string(gold + c.reward)) << "the total follows the payment";
    EXPECT_EQ(test::TextOf("MaskText"), c.percent);
    Image* mask = PanelChild(PanelType::CelebratePanel, "VictoryBG/Progress/SceneImage/SceneMask")->GetComponent<Image>();
    EXPECT_NEAR(mask->fillAmount, c.mask, 1e-4f);
    Image* picture = PanelChild(PanelType::CelebratePanel, "VictoryBG/Progress/SceneImage")->GetComponent<Image>();
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->name, ConfigData::Instance()->GetSceneIcon(c.scene));
    EXPECT_EQ(Played("GameWin"), 1);
    EXPECT_EQ(Played("GameLose"), 0);
  }
}

TEST_F(ResultTest, ALossPaysNothingAndAgainLaysTheSameLevelOut) {
  int gold = user()->TotalGold();
  ASSERT_TRUE(Finish(7, false));
  EXPECT_TRUE(Shown("FailBG"));
  EXPECT_FALSE(Shown("VictoryBG"));
  EXPECT_EQ(Played("GameLose"), 1);
  EXPECT_EQ(Played("GameWin"), 0);
  EXPECT_EQ(user()->TotalGold(), gold);
  EXPECT_EQ(Result()->GoldNum(), 50) << "no win yet: the first value stays";
  EXPECT_FALSE(UiQuery::FindTapPoint("NextBtn").has_value()) << "a loss offers only the way back";
  EXPECT_FALSE(UiQuery::FindTapPoint("GoldBtn").has_value());
  ASSERT_TRUE(test::Tap(host(), "AgainBtn"));
  EXPECT_GE(Played("UI_Click"), 1);
  ExpectHomeWithFreshBattlefield(7);
  EXPECT_EQ(user()->LevelID(), 7);

  // A loss after a win leaves that win's reward on the screen and pays nothing.
  ASSERT_TRUE(Finish(7, true));
  ASSERT_TRUE(test::Tap(host(), "NextBtn"));
  gold = user()->TotalGold();
  ASSERT_TRUE(Finish(8, false));
  EXPECT_EQ(Result()->GoldNum(), 30);
  EXPECT_EQ(user()->TotalGold(), gold);
  EXPECT_TRUE(Shown("FailBG"));
  EXPECT_FALSE(Shown("VictoryBG"));
}

TEST_F(ResultTest, MusicPausesWhileTheResultShowsAndComesBackOnlyWhenSwitchedOn) {
  struct Case {
    int music;  // the profile's setting when the player leaves the result
    bool won;
    const char* button;
  };
  const Case cases[] = {{1, true, "NextBtn"}, {0, true, "NextBtn"}, {0, false, "AgainBtn"}, {1, false, "AgainBtn"}};
  int level = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.music ? " music on" : " music off"));
    user()->UpdateMusic(1);
    if (!Music()->isPlaying()) AudioManager::Instance()->Play(1);
    ASSERT_TRUE(Finish(level, c.won));
    EXPECT_TRUE(Music()->isPaused());
    user()->UpdateMusic(c.music);
    ASSERT_TRUE(test::Tap(host(), c.button));
    if (c.won) ++level;
    ExpectHomeWithFreshBattlefield(level);
    EXPECT_EQ(Music()->isPlaying(), c.music == 1) << "the music obeys the setting after the battle";
    if (c.music == 1) {
      EXPECT_FALSE(Music()->isPaused());
      EXPECT_TRUE(Music()->loop);
      EXPECT_FLOAT_EQ(Music()->pitch(), 1.0f);
    }
    // Still silent a while later, and the next battle does not bring it back.
    host().RunGameSeconds(1.0f);
    EXPECT_EQ(Music()->isPlaying(), c.music == 1);
  }
}

TEST_F(ResultTest, GoldVideoPaysThreeTimesTheRewardMoreThenGoesHome) {
  struct Case {
    bool videoReady;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.videoReady ? "video watched" : "no video ready");
    BootWatchingVideos(c.videoReady);
    if (HasFatalFailure()) return;
    int gold = user()->TotalGold();
    ASSERT_TRUE(Finish(25, true));  // L = 26: 40 gold
    ASSERT_EQ(user()->TotalGold(), gold + 40);
    ASSERT_TRUE(test::Tap(host(), "GoldBtn"));
    if (!c.videoReady) {
      EXPECT_TRUE(UiQuery::IsOpen(PanelType::TipPanel));
      EXPECT_EQ(test::TextOf("Tip"), "广告还在准备中!");
    }
    host().RunGameSeconds(2.0f);
    if (c.videoReady) {
      EXPECT_EQ(user()->TotalGold(), gold + 40 * 4) << "four times the reward in all";
      ExpectHomeWithFreshBattlefield(26);
    } else {
      EXPECT_EQ(user()->TotalGold(), gold + 40);
      EXPECT_TRUE(UiQuery::IsOpen(PanelType::CelebratePanel)) << "nothing happens without the video";
      EXPECT_TRUE(UiQuery::FindTapPoint("NextBtn").has_value());
    }
  }
}

TEST_F(ResultTest, BoostVideoStartsTheNextBattleWithTheAttackBonus) {
  Boot(test::WatchingAds());
  ASSERT_TRUE(ReadyRewardVideo());
  ASSERT_TRUE(Finish(4, true));
  ASSERT_TRUE(test::Tap(host(), "BoostBtn"));
  host().RunGameSeconds(2.0f);
  ExpectHomeWithFreshBattlefield(5);
  EXPECT_EQ(Common::AdditionalAttack, 1) << "set after the new battlefield reset it";

  // The battle started from home carries it, and its HUD offers no second boost.
  TapStart();
  ASSERT_TRUE(UiQuery::IsOpen(PanelType::BattlePanel));
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
  EXPECT_EQ(Common::AdditionalAttack, 1);
  EXPECT_FALSE(UiQuery::FindTapPoint("BoostBtn").has_value());
}

// A video that pays after the player already left the result: the bonus
// still goes to the battlefield that screen laid out, but never to a later one.
TEST_F(ResultTest, BoostRewardArrivingAfterTheResultClosedStillBoostsItsBattle) {
  struct Case {
    const char* name;
    bool started;     // the battle bought for is already running when the reward comes
    bool laidOutAnew; // another battlefield replaced it first
  };
  const Case cases[] = {{"at home", false, false}, {"in its battle", true, false}, {"after a new battlefield", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(test::WatchingAds());
    ASSERT_TRUE(ReadyRewardVideo());
    ASSERT_TRUE(Finish(4, true));
    ASSERT_TRUE(test::Tap(host(), "BoostBtn"));
    ASSERT_TRUE(test::Tap(host(), "NextBtn")) << "left while the video plays";
    ExpectHomeWithFreshBattlefield(5);
    EXPECT_EQ(Common::AdditionalAttack, 0) << "no reward yet";
    if (c.started) TapStart();
    if (c.laidOutAnew) GameCtrl::Instance()->GameReady(-1);
    host().RunGameSeconds(2.0f);
    EXPECT_EQ(Common::AdditionalAttack, c.laidOutAnew ? 0 : 1);
    if (c.started) {
      EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);
      EXPECT_FALSE(UiQuery::FindTapPoint("BoostBtn").has_value()) << "the HUD no longer offers what arrived";
    }
  }
}

}  // namespace
}  // namespace sl
