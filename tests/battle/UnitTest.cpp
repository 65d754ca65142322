// Units of different colours meeting on a line between two towers.
#include "battle/GamePoolManager.h"
#include "support/BattleFixture.h"

namespace sl::test {
namespace {

TEST_F(BattleTest, UnitsMeetingHeadOnTradeOneHitOnce) {
  struct Case {
    int blueKind;
    int blueAfter;  // hit points of the player's unit after the meeting
  } cases[] = {{0, 0}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blueKind);
    Restart();
    // A red tank tower streams tanks at the player's tower.
    Play(Layout({{{0, 0, -20}, 0, 10, c.blueKind}, {{0, 0, 20}, 3, 10, 1}}));
    ASSERT_TRUE(Until([&] { return Tower(1)->RoadNum() == 1; }));
    // One unit of the player's goes the other way.
    DragTowers(0, 1);
    ASSERT_TRUE(Until([&] { return !RoadTo(0, 1)->Players().empty(); }));
    Handle<ItemPlayer> mine = RoadTo(0, 1)->Players().front();
    CutRoad(0, 1);
    const int before = mine->BloodValue();
    ASSERT_TRUE(Until([&] { return mine->BloodValue() < before; }, 3));
    EXPECT_EQ(mine->BloodValue(), c.blueAfter);
    EXPECT_EQ(mine->IsDying(), c.blueAfter == 0);
    auto hitTanks = [] {
      std::vector<ItemPlayer*> out;
      for (ItemPlayer* p : Units(3))
        if (p->BloodValue() == 1) out.push_back(p);
      return out;
    };
    ASSERT_EQ(hitTanks().size(), 1u) << "one tank met it";
    Handle<ItemPlayer> tank = hitTanks().front();
    EXPECT_FALSE(tank->IsDying());
    // Still touching for a few steps: no second trade between the same two.
    battle->host().RunFrames(4);
    EXPECT_EQ(mine->BloodValue(), c.blueAfter);
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->BloodValue(), 1);
    EXPECT_GT(tank->moveDirection.SqrLength(), 0.9f) << "the tank walks on";
  }
}


}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST_F(BattleTest, AFallenUnitSentAgainIsNotClearedByItsOldDeathTimer) {
  Play(Layout({{{0, 0, -20}, 0, 10}, {{0, 0, 20}, 3, 10}}));
  // What a capture does to a road's falling unit, and the pool's next hand-out.
  GameObject* go = GamePoolManager::Instance()->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans());
  auto* unit = go->GetComponent<ItemPlayer>();
  unit->InitPlayer(0, 0, {0, 0, -10}, {1, 0, 0}, PoolType::Solider);
  unit->ReduceBlood(12345);
  ASSERT_TRUE(unit->IsDying());
  unit->Dispose();
  ASSERT_EQ(GamePoolManager::Instance()->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans()), go);
  unit->InitPlayer(0, 0, {0, 0, -10}, {1, 0, 0}, PoolType::Solider);
  Seconds(1.5f);
  EXPECT_TRUE(unit->IsAlive) << "the second life is not parked by the first one's timer";
  EXPECT_FALSE(unit->IsDying());
}

}  // namespace
}  // namespace sl::test
