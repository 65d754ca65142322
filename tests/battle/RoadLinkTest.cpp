// Roads laid by the player's drag, linked with roads coming the other way,
// replacing allied roads, and cut by a swipe.
#include "data/UserDataManager.h"
#include "platform/haptics/Vibrator.h"
#include "support/BattleFixture.h"

namespace sl::test {
namespace {

TEST_F(BattleTest, OpposingRoadsLinkAtHalfLengthAndUnlinkWhenOneIsCut) {
  // Far up the field, where a swipe is farthest from the camera.
  Play(Layout({{{-6, 0, 8}, 0, 10}, {{6, 0, 32}, 3, 10}}));
  ASSERT_TRUE(Until([&] { return Tower(1)->RoadNum() == 1; })) << "the red tower lays its road to the only target";
  DragTowers(0, 1);
  ItemRoad* mine = RoadTo(0, 1);
  ItemRoad* theirs = RoadTo(1, 0);
  ASSERT_TRUE(mine && theirs);
  EXPECT_EQ(mine->halfRoad.Get(), theirs);
  EXPECT_EQ(theirs->halfRoad.Get(), mine);
  EXPECT_NEAR(mine->DrawnLength(), mine->RoadLength() * 0.5f, 1e-3f);
  EXPECT_NEAR(theirs->DrawnLength(), theirs->RoadLength() * 0.5f, 1e-3f);

  CutRoad(0, 1);
  EXPECT_EQ(Tower(0)->RoadNum(), 0);
  EXPECT_NEAR(theirs->DrawnLength(), theirs->RoadLength(), 1e-3f) << "the partner is drawn whole again";
  EXPECT_EQ(Tower(1)->RoadNum(), 1);
}

TEST_F(BattleTest, AnAlliedRoadReplacesTheOneComingBack) {
  Play(Layout({{{-8, 0, -20}, 0, 10}, {{8, 0, 0}, 0, 10}, {{0, 0, 25}, 2, 30}}));
  DragTowers(1, 0);
  ASSERT_NE(RoadTo(1, 0), nullptr);
  int readouts = battle->Watch().ReadoutCount();
  DragTowers(0, 1);
  EXPECT_NE(RoadTo(0, 1), nullptr);
  EXPECT_EQ(Tower(1)->RoadNum(), 0) << "allies do not feed each other both ways";
  EXPECT_EQ(battle->Watch().Readouts().at(Tower(1)->InstanceID()).length, 0);
  EXPECT_GT(battle->Watch().ReadoutCount(), readouts);
}

TEST_F(BattleTest, ADragIsRefusedWhereTheRulesSaySo) {
  // 0 and 1 blue, 2 red, 3 grey behind a wall from 0, 4 a blue arrow tower.
  Play(Layout({{{-10, 0, -20}, 0, 5}, {{10, 0, -20}, 0, 5}, {{-10, 0, 10}, 3, 5}, {{10, 0, 20}, 2, 5},
               {{0, 0, -28}, 0, 5, 3}},
              {{5, 0, 0}}));
  struct Case {
    int from, to;
    int roads;  // of `from` afterwards
    const char* why;
  } cases[] = {
      {0, 0, 0, "released over the tower it began on"},
      {0, 3, 0, "the target is behind a wall"},
      {2, 0, 0, "not the player's tower"},
      {4, 0, 0, "an arrow tower lays no roads"},
      {0, 2, 1, "a free line to an enemy"},
      {0, 1, 1, "a level-1 tower holds one road"},
  };
  std::shared_ptr<RecordingVibrator> buzz = RecordingVibrator::Active();
  ASSERT_NE(buzz, nullptr);
  for (const Case& c : cases) {
    buzz->Clear();
    DragTowers(c.from, c.to);
    EXPECT_EQ(buzz->Pulses(), (std::vector<std::int64_t>{20, 20})) << "press and release buzz: " << c.why;
    EXPECT_EQ(Tower(c.from)->RoadNum(), c.roads) << c.why;
    EXPECT_FALSE(ItemConfig::IsDragging) << c.why;
    EXPECT_EQ(Tower(c.from)->RoadInProgress(), nullptr) << c.why;
  }
}

TEST_F(BattleTest, OnlyASwipeOverThePlayersOwnRoadCutsIt) {
  Play(Layout({{{-8, 0, -20}, 0, 10}, {{8, 0, 20}, 3, 10}, {{12, 0, -25}, 2, 30}}));
  ASSERT_TRUE(Until([&] { return Tower(1)->RoadNum() == 1; }));
  EXPECT_FALSE(pointer->Cut(0, 1)) << "no road yet";
  // The red road goes to the nearest tower of another colour; a swipe over it cuts nothing.
  int target = RoadTo(1, 0) ? 0 : 2;
  ASSERT_TRUE(pointer->Cut(1, target));
  battle->host().RunFrames(pointer->Frames());
  EXPECT_EQ(Tower(1)->RoadNum(), 1);
  DragTowers(0, 1);
  ASSERT_EQ(Tower(0)->RoadNum(), 1);
  CutRoad(0, 1);
  EXPECT_EQ(Tower(0)->RoadNum(), 0);
  EXPECT_EQ(battle->Watch().DisposeRoadCount(), 0) << "the tutorial hint is for level 2 only";
  UserDataManager::Instance()->SetLevelID(2);
  DragTowers(0, 1);
  CutRoad(0, 1);
  EXPECT_EQ(battle->Watch().DisposeRoadCount(), 1);
}

}  // namespace
}  // namespace sl::test
