// Units of different colours meeting on a line between two towers.
#include "battle/GamePoolManager.h"
#include "battle/TowerRules.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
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

TEST_F(BattleTest, APooledUnitSentAgainUsesTheRenderersUnderItNow) {
  Play(Layout({{{0, 0, -20}, 0, 10}, {{0, 0, 20}, 3, 10}}));
  GamePoolManager* pool = GamePoolManager::Instance();
  GameObject* go = pool->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans());
  auto* unit = go->GetComponent<ItemPlayer>();
  auto* animator = go->GetComponent<Animator>();
  Transform* model = go->transform()->Find("Model");  // its legs are its two children
  GameObject* aside = GameObject::Create("Aside");
  // Each change is made while the unit is parked, before the pool hands it out again.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"as it came", [] {}},
      {"a renderer put under a leg", [&] { model->GetChild(0)->gameObject()->AddComponent<MeshRenderer>(); }},
      {"a leg's renderer destroyed",
       [&] { Scene::DestroyImmediate(model->GetChild(1)->gameObject()->GetComponent<MeshRenderer>()); }},
      {"a leg moved out", [&] { model->GetChild(0)->SetParent(aside->transform()); }},
      {"the leg back with one more renderer",
       [&] {
         Transform* leg = aside->transform()->GetChild(0);
         leg->gameObject()->AddComponent<LineRenderer>();
         leg->SetParent(model);
       }},
      {"the legs swapped", [&] { model->GetChild(1)->SetAsFirstSibling(); }},
  };
  int life = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unit->Dispose();
    c.change();
    ASSERT_EQ(pool->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans()), go);
    const int color = ++life % 2 ? TowerRules::kBlue : TowerRules::kRed;
    unit->InitPlayer(0, color, {0, 0, -10}, {1, 0, 0}, PoolType::Solider);
    // What is under the unit now takes this life's colour; what left it does not.
    const std::vector<Renderer*> under = go->GetComponentsInChildren<Renderer>(true);
    const std::vector<Renderer*> away = aside->GetComponentsInChildren<Renderer>(true);
    for (Renderer* r : under) EXPECT_EQ(r->GetInt("_Index", -1), color);
    for (Renderer* r : away) EXPECT_NE(r->GetInt("_Index", -1), color);
    // The rig is seen through each renderer under it and through no other.
    for (const auto* list : {&under, &away})
      for (Renderer* r : *list) {
        battle->host().RunFrames(2);  // earlier marks no longer count
        r->MarkDrawn();
        EXPECT_EQ(animator->IsRigVisible(), list == &under);
      }
  }
}

}  // namespace
}  // namespace sl::test
