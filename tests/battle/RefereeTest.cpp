// The referee: who an enemy tower attacks, when a battle is decided, the
// result sequence, and the controller's states.
#include "data/UserDataManager.h"
#include "platform/core/Log.h"
#include "support/BattleFixture.h"

namespace sl::test {
namespace {

// Plays small hand-made layouts and checks the referee's choices, the outcome and the controller's
// state. Each tower row gives a position, a colour and a starting troop count, with colour 0 for
// the player. Tests start captures with DragTowers, move the clock with Until or Seconds, and read
// the result from the battle's watch. Those that play several battles call Restart in between, so
// that nothing carries over.
TEST_F(BattleTest, AWallHidesTwoTowersFromEachOtherBothWays) {
  for (bool wall : {true, false}) {
    SCOPED_TRACE(wall);
    Restart();
    auto layout = Layout({{{0, 0, -20}, 3, 10}, {{0, 0, 15}, 1, 10}});
    // The wall stands at z = 0, between the towers at z = -20 and z = 15. The round without it
    // shows that only the wall hides them.
    if (wall) layout.BlockArr.push_back({{0, 0, 0}, {}, "Block_001"});
    Play(layout);
    auto* referee = ItemConfigManager::Instance();
    EXPECT_EQ(referee->FindItem(0), wall ? nullptr : Tower(1));
    EXPECT_EQ(referee->FindItem(1), wall ? nullptr : Tower(0));
  }
}

TEST_F(BattleTest, AnEnemyTowerAttacksTheNearestVisibleTowerOfAnyOtherColour) {
  // S is red at 0; 1 and 2 lie at the same distance, 3 is nearer but red, 4 is far.
  Play(Layout({{{0, 0, 0}, 3, 10}, {{-10, 0, 10}, 1, 10}, {{10, 0, 10}, 2, 10}, {{0, 0, -6}, 3, 10},
               {{0, 0, -30}, 0, 10}}));
  // Towers 1 and 2 are both about 14.1 away (the root of 10² + 10²), tower 4 is 30 away, and tower
  // 3, at 6, is passed over for having the same colour.
  auto* referee = ItemConfigManager::Instance();
  EXPECT_EQ(referee->FindItem(0), Tower(1)) << "ties go to the lower index; enemy colours fight each other";
}

TEST_F(BattleTest, CampaignVictoryNeedsTheNeutralTowersTooPVPDoesNot) {
  // Key -1 plays the layout as a campaign battle, key 1 as a PVP one; all else is the same.
  struct Case {
    int pvpKey;
    bool decided;
  } cases[] = {{-1, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pvpKey);
    Restart();
    // Twenty troops against one make the capture certain to be quick. The neutral tower of colour
    // 2 stands far off in the corner and is never attacked by the player.
    Play(Layout({{{0, 0, -15}, 0, 20}, {{0, 0, 5}, 3, 1}, {{25, 0, 30}, 2, 10}}), c.pvpKey);
    DragTowers(0, 1);
    // A captured tower may be missing or already the player's when it is looked at, so either
    // counts as fallen.
    ASSERT_TRUE(Until([&] { return Tower(1) == nullptr || Tower(1)->ItemType() == 0; }, 5));
    EXPECT_EQ(Decided(), c.decided);
    // The decision comes first and the result only after a wait, so the outcome is read once that
    // time has passed.
    Seconds(1.5f);
    EXPECT_EQ(battle->Watch().Outcome(), c.decided ? BattleWatch::Result::Win : BattleWatch::Result::None);
  }
}

TEST_F(BattleTest, ABattleIsDecidedOnceEvenWhenLaterCapturesMeetTheEndAgain) {
  // PVP: the red tower falls first and wins; the neutral one falls during
  // the wait and meets the winning condition again.
  Play(Layout({{{0, 0, -20}, 0, 30}, {{-6, 0, 0}, 3, 1}, {{6, 0, 4}, 2, 1}}), 1);
  DragTowers(0, 1);
  DragTowers(0, 2);
  ASSERT_TRUE(Until([&] { return Decided(); }, 5));
  // Shows that the neutral tower still stands at the moment of decision, so its later fall really
  // does meet the condition a second time.
  EXPECT_EQ(Tower(2)->ItemType(), 2);
  ASSERT_TRUE(Until([&] { return Tower(2) == nullptr || Tower(2)->ItemType() == 0; }, 0.9f))
      << "the neutral tower falls during the wait";
  Seconds(2);
  EXPECT_EQ(battle->Watch().ResultCount(), 1);
  EXPECT_EQ(battle->Watch().Outcome(), BattleWatch::Result::Win);
}

TEST_F(BattleTest, ACampaignWinAdvancesTheProfileOnce) {
  // Read before the battle, so the check below does not depend on which level the profile starts
  // at.
  int level = UserDataManager::Instance()->LevelID();
  Play(Layout({{{0, 0, -20}, 0, 30}, {{-6, 0, 0}, 3, 1}}));
  DragTowers(0, 1);
  ASSERT_TRUE(Until([&] { return battle->Watch().ResultCount() > 0; }, 5));
  // Leaves time for a second result to show up, if there were one, before the count is checked.
  Seconds(2);
  EXPECT_EQ(battle->Watch().ResultCount(), 1);
  EXPECT_EQ(UserDataManager::Instance()->LevelID(), level + 1);
  EXPECT_TRUE(battle->Towers().empty()) << "the battlefield is cleared";
}

TEST_F(BattleTest, TheTroopShareOfAnEmptyBattlefieldIsZero) {
  Play(Layout({{{0, 0, -20}, 0, 0}, {{0, 0, 20}, 2, 0}}));
  ASSERT_TRUE(battle->Watch().Share().has_value());
  // Nobody has any troops, so the share would be 0 / 0; it has to come out as a plain 0 and not as
  // NaN or a missing value.
  EXPECT_EQ(*battle->Watch().Share(), 0.0f);
  Restart();
  Play(Layout({{{0, 0, -20}, 0, 10}, {{0, 0, 20}, 0, 5}}));
  // Both towers are the player's, so the share is 15 of 15.
  EXPECT_EQ(*battle->Watch().Share(), 1.0f);
}

TEST_F(BattleTest, ControllerStates) {
  auto* ctrl = GameCtrl::Instance();
  // Only lays out the battle; the state stays at GameReady until something changes it.
  battle->PrepareLayout(Layout({{{0, 0, -20}, 0, 10}, {{0, 0, 20}, 3, 10}}), -1);
  EXPECT_EQ(ctrl->GameState, GameState::GameReady);
  // Running without the start: no read-outs.
  ctrl->OnHandleGameState(GameState::GameRunning);
  battle->host().RunFrames(1);
  EXPECT_EQ(battle->Watch().ReadoutCount(), 0);
  ctrl->OnHandleGameState(GameState::GamePause);
  // Taken after the pause, so growth from before it cannot upset the comparison four seconds
  // later.
  float blood = static_cast<float>(Tower(1)->BloodValue());
  Seconds(4);
  EXPECT_EQ(Tower(1)->BloodValue(), blood) << "a paused battlefield does not grow";
  ctrl->OnHandleGameState(GameState::GameResume);
  EXPECT_EQ(ctrl->GameState, GameState::GameRunning);
  ctrl->OnHandleGameState(GameState::GameRestart);
  EXPECT_EQ(ctrl->GameState, GameState::GameRestart);
  ctrl->OnHandleGameState(GameState::GameResume);
  EXPECT_EQ(ctrl->GameState, GameState::GameRunning) << "resume runs whatever the state was";

  // A level without a layout (no campaign has a level 0) leaves the battlefield empty.
  Common::AdditionalAttack = 1;
  // The key -1 below means a campaign battle, so GameReady takes the level from the profile, and
  // level 0 has no layout.
  UserDataManager::Instance()->SetLevelID(0);
  LogCapture log;
  ctrl->GameReady(-1);
  EXPECT_EQ(Common::AdditionalAttack, 0) << "the bonus lasts one battle";
  EXPECT_EQ(log.CountExact("the levelconfig is null, the level0"), 1);
  EXPECT_TRUE(battle->Towers().empty());
  // Starting with no towers must still work: after two frames the state is GameRunning, with no
  // battle result changing it.
  ctrl->OnHandleGameState(GameState::GameStart);
  battle->host().RunFrames(2);
  EXPECT_EQ(ctrl->GameState, GameState::GameRunning);
}

}  // namespace
}  // namespace sl::test
