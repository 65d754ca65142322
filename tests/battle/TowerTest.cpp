// Towers as the player meets them: captures, levels and the roads they
// allow, units passing through a full tower, arrow towers.
#include "support/BattleFixture.h"

namespace sl::test {
namespace {


TEST_F(BattleTest, ATowerWornDownToNothingChangesHandsWithTheRest) {
  struct Case {
    int kind;           // of the player's tower
    int boost;          // the attack bonus
    int blood, color;  // of the red tower afterwards
  } cases[] = {{0, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 1, 3}};
  for (const Case& c : cases) {
    Restart();
    battle->PrepareLayout(Layout({{{0, 0, -12}, 0, 10, c.kind}, {{0, 0, 8}, 3, 2}}), -1);
    Common::AdditionalAttack = c.boost;  // the boost button, after the battlefield is ready
    battle->Start();
    battle->host().RunFrames(1);
    int level = Tower(1)->Level();
    DragTowers(0, 1);
    ASSERT_TRUE(Until([&] { return !RoadTo(0, 1)->Players().empty(); }));
    CutRoad(0, 1);
    ASSERT_EQ(Units(0).size(), 1u);
    ASSERT_TRUE(Until([&] { return Units(0).empty(); }, 3));
    SCOPED_TRACE(c.kind * 10 + c.boost);
    EXPECT_EQ(Tower(1)->ItemType(), c.color);
    EXPECT_EQ(Tower(1)->BloodValue(), c.blood);
    EXPECT_EQ(Tower(1)->Level(), level) << "a tower taken with 0 or 1 troops keeps its level";
  }
}

TEST_F(BattleTest, DroppingALevelTakesTheNewestRoad) {
  // A level-3 player tower with three roads to neutral towers; a red tower
  // next to it sends its soldiers.
  Play(Layout({{{0, 0, -20}, 0, 30}, {{-15, 0, 10}, 2, 40}, {{0, 0, 20}, 2, 40}, {{15, 0, 10}, 2, 40},
               {{12, 0, -25}, 3, 10}}));
  ASSERT_EQ(Tower(0)->Level(), 3);
  for (int target : {1, 2, 3}) DragTowers(0, target);
  ASSERT_EQ(Tower(0)->RoadNum(), 3);
  ASSERT_TRUE(Until([&] { return Tower(0)->BloodValue() < 30; }, 30)) << "the red tower's first soldier arrives";
  EXPECT_EQ(Tower(0)->BloodValue(), 29);
  EXPECT_EQ(Tower(0)->Level(), 2);
  EXPECT_EQ(Tower(0)->RoadNum(), 2);
  EXPECT_NE(RoadTo(0, 1), nullptr);
  EXPECT_NE(RoadTo(0, 2), nullptr);
  EXPECT_EQ(RoadTo(0, 3), nullptr) << "the newest road goes";
}

TEST_F(BattleTest, AFullTowerPassesUnitsOnAlongItsRoad) {
  struct Case {
    int fullTowersTarget;  // where the full tower's own road leads
    const char* why;
  } cases[] = {{3, "the first road that does not lead to an ally"}, {0, "every road allied: the first road"}};
  for (const Case& c : cases) {
    Restart();
    // 0 sends to 1, which is full; 1 sends on to 3 (grey) or back towards 0's ally 2.
    Play(Layout({{{-10, 0, -25}, 0, 10}, {{0, 0, 0}, 0, 64}, {{12, 0, -25}, 0, 10}, {{-12, 0, 25}, 2, 60}}));
    DragTowers(1, c.fullTowersTarget == 0 ? 2 : 3);
    DragTowers(0, 1);
    ItemRoad* onward = Tower(1)->Roads().front();
    ItemPlayer* unit = nullptr;
    ASSERT_TRUE(Until([&] {
      if (!unit && !RoadTo(0, 1)->Players().empty()) unit = RoadTo(0, 1)->Players().front().Get();
      return unit && Vector3::Dot(unit->moveDirection, onward->DirectionValue()) > 0.999f;
    }, 5)) << c.why;
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(unit->IsAlive);
    EXPECT_EQ(Tower(1)->BloodValue(), 64);
    float d0 = Vector3::Distance(unit->transform()->position(), Tower(1)->TransPos());
    Seconds(0.2f);
    EXPECT_GT(Vector3::Distance(unit->transform()->position(), Tower(1)->TransPos()), d0) << "it walks on";
  }
}

TEST_F(BattleTest, ArrowsNeverHitTheTowerThatFiredThem) {
  // A red arrow tower (level 1: a shot every 3 s) next to a player tower.
  Play(Layout({{{0, 0, 0}, 3, 5, 3}, {{0, 0, -8}, 0, 30}}));
  Seconds(7);
  EXPECT_EQ(Tower(0)->BloodValue(), 5) << "launched from inside its own collider, yet never hits it";
  // Three shots less two troops of growth.
  EXPECT_EQ(Tower(1)->BloodValue(), 29);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// Three full player towers whose roads form a ring: 0 -> 1 -> 2 -> 0.
LevelConfig FullRing() {
  return Layout({{{-12, 0, -15}, 0, 64}, {{12, 0, -15}, 0, 64}, {{0, 0, 15}, 0, 64}});
}

TEST_F(BattleTest, UnitsCirclingFullTowersStayFewForTenMinutes) {
  Play(FullRing());
  DragTowers(0, 1);
  DragTowers(1, 2);
  DragTowers(2, 0);
  ASSERT_EQ(Tower(0)->RoadNum() + Tower(1)->RoadNum() + Tower(2)->RoadNum(), 3) << "the ring is laid";
  // Three roads send six units a second; a unit passes each full tower once
  // at most, so the ring holds what about two laps' worth of sending brings.
  std::size_t most = 0, last = 0;
  for (int minute = 1; minute <= 10; ++minute) {
    Seconds(60);
    last = Units(0).size();
    most = std::max(most, last);
  }
  EXPECT_FALSE(Decided());
  EXPECT_LT(most, 60u) << "units in flight stay bounded (about one lap's sending: 34 here)";
  EXPECT_GT(last, 10u) << "the roads still send";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tower(i)->BloodValue(), 64);
}

}  // namespace
}  // namespace sl::test
