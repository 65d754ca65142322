// Pools of units, arrows and effects, in the main scene on the virtual clock.
#include <gtest/gtest.h>

#include "app/Common.h"
#include "battle/EffectManager.h"
#include "battle/GamePoolManager.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

// Runs the unit, arrow and effect pools in the loaded main scene. GamePoolManager creates and
// reuses the objects; EffectManager draws its objects from there and adds the playing time. Time
// moves only through RunFrames and RunGameSeconds, so a test decides exactly when stop timers and
// delayed destruction take place. The managers are reached through their shared instances, not
// held by the fixture.
class PoolTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  HeadlessHost host{{.dataDir = dir.Str(), .seed = 3}};
  void SetUp() override {
    ASSERT_TRUE(host.SceneLoaded());
    host.RunFrames(1);  // the scene's start-up binds the battlefield roots
  }
  GamePoolManager* pools() { return GamePoolManager::Instance(); }
};

TEST_F(PoolTest, TwoRequestsWithoutAFreeInstanceMakeTwo) {
  GameObject* a = pools()->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans());
  GameObject* b = pools()->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform()->parent(), Common::LevelPlayerTrans());
  EXPECT_EQ(pools()->PoolCount(PoolType::Solider), 2u);

  // Parked (within 2 units of the hidden spot) is free; the user moves it away.
  b->transform()->SetPosition(Common::HidePos + Vector3{1.9f, 0, 0});
  b->SetActive(false);
  // The pool hands back b itself and does not grow; a was never parked, so it is not a candidate.
  EXPECT_EQ(pools()->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans()), b);
  // Away from the hidden spot b no longer counts as free, so the next request has to make a third
  // instance.
  b->transform()->SetPosition({0, 0, 3});
  EXPECT_NE(pools()->GetObjByPoolType(PoolType::Solider, Common::LevelPlayerTrans()), b);
  EXPECT_EQ(pools()->PoolCount(PoolType::Solider), 3u);
}

TEST_F(PoolTest, KindsWithoutATemplateYieldNothing) {
  LogCapture log;
  EXPECT_EQ(pools()->GetObjByPoolType(PoolType::Road, Common::LevelPlayerTrans()), nullptr);
  EXPECT_EQ(pools()->GetObjByPoolType(PoolType::None, Common::LevelPlayerTrans()), nullptr);
  // One line for each of the two requests above, Road and None.
  EXPECT_EQ(log.CountExact("the poolClassConfig is null=========="), 2);
  EXPECT_EQ(pools()->PoolCount(PoolType::Road), 0u);
}

TEST_F(PoolTest, ADestroyedArrowPoolIsBuiltAgainOnTheNextRequest) {
  // A handle can still be tested once its object is destroyed, where a plain pointer would dangle.
  Handle<GameObject> first = pools()->GetObjByPoolType(PoolType::Arrow, Common::LevelPlayerTrans());
  ASSERT_TRUE(first);
  pools()->DestroyPool(PoolType::Arrow);
  pools()->DestroyPool(PoolType::Arrow);  // a second call is harmless
  EXPECT_TRUE(first);  // units and arrows go at the end of the frame
  host.RunFrames(1);
  EXPECT_FALSE(first);
  GameObject* again = pools()->GetObjByPoolType(PoolType::Arrow, Common::LevelPlayerTrans());
  ASSERT_TRUE(again);
  // The count starts over at 1: the destroyed arrow is not counted in the rebuilt pool.
  EXPECT_EQ(pools()->PoolCount(PoolType::Arrow), 1u);
  EXPECT_TRUE(again->transform()->Find("Trail"));
}

TEST_F(PoolTest, AnEffectPlayedHalfASecondIsReusedAfterItStops) {
  EffectManager* fx = EffectManager::Instance();
  fx->PlayEffect(EffectPoolType::UpGradEffect, {3, 0, 4}, 0.5f);
  ASSERT_EQ(fx->Effects(EffectPoolType::UpGradEffect).size(), 1u);
  // Copies the shared pointer, so e stays valid when the second play adds to the list.
  std::shared_ptr<Effect> e = fx->Effects(EffectPoolType::UpGradEffect)[0];
  Transform* obj = e->EffectTransform();
  ASSERT_TRUE(obj);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(obj->position(), (Vector3{3, 0, 4}));
  EXPECT_TRUE(obj->gameObject()->GetComponent<ParticleSystem>()->isPlaying());

  // A second play while the first runs takes a second effect.
  fx->PlayEffect(EffectPoolType::UpGradEffect, {0, 0, 0}, 0.5f);
  EXPECT_EQ(fx->Effects(EffectPoolType::UpGradEffect).size(), 2u);

  // Just past the half second. Both effects started at the same moment, so both are stopped and
  // free after this.
  host.RunGameSeconds(0.55f);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(obj->position(), Common::HidePos);
  // Stopping also clears the live particles; none are left showing at the hidden spot.
  EXPECT_EQ(obj->gameObject()->GetComponent<ParticleSystem>()->particleCount(), 0);

  // With two free effects the first is taken again: e plays on the same object at the new place,
  // and neither the list nor the pool grows beyond 2.
  fx->PlayEffect(EffectPoolType::UpGradEffect, {-5, 0, 1}, 0.5f);
  EXPECT_EQ(fx->Effects(EffectPoolType::UpGradEffect).size(), 2u);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(e->EffectTransform(), obj);
  EXPECT_EQ(obj->position(), (Vector3{-5, 0, 1}));
  EXPECT_EQ(pools()->PoolCount(EffectPoolType::UpGradEffect), 2u);
}

TEST_F(PoolTest, AStoppedEffectPlayedAgainRunsItsFullTime) {
  // The stop timers of the first play must not end the second one early.
  EffectManager* fx = EffectManager::Instance();
  fx->PlayEffect(EffectPoolType::RedFragmentEffect, {1, 0, 1}, 2.0f);
  host.RunGameSeconds(0.5f);
  fx->StopEffect(EffectPoolType::RedFragmentEffect);
  std::shared_ptr<Effect> e = fx->Effects(EffectPoolType::RedFragmentEffect)[0];
  EXPECT_FALSE(e->IsPlaying());
  // The first play would end at 2.0 s, but it was stopped at 0.5. This one runs from 0.5 to 2.5,
  // so it must still play at 0.5 + 1.8 = 2.3 and be over at 2.6.
  fx->PlayEffect(EffectPoolType::RedFragmentEffect, {2, 0, 2}, 2.0f);
  host.RunGameSeconds(1.8f);  // past the first play's end
  EXPECT_TRUE(e->IsPlaying());
  host.RunGameSeconds(0.3f);
  EXPECT_FALSE(e->IsPlaying());
}

TEST_F(PoolTest, DisposeDestroysTheEffectPoolsAtOnce) {
  EffectManager* fx = EffectManager::Instance();
  fx->PlayEffect(EffectPoolType::BlueFragmentEffect, {0, 0, 0}, 0.5f, Color{1, 0, 0, 1});
  Handle<Transform> obj = fx->Effects(EffectPoolType::BlueFragmentEffect)[0]->EffectTransform();
  // The colour passed to PlayEffect arrives as the particle system's start colour.
  EXPECT_EQ(obj->gameObject()->GetComponent<ParticleSystem>()->startColor, (Color{1, 0, 0, 1}));
  fx->Dispose();
  // No frame has run since Dispose, so the object was destroyed on the spot, unlike the arrow
  // above, which lives until the end of the frame.
  EXPECT_FALSE(obj);
  EXPECT_TRUE(fx->Effects(EffectPoolType::BlueFragmentEffect).empty());
  EXPECT_EQ(pools()->PoolCount(EffectPoolType::BlueFragmentEffect), 0u);
  host.RunGameSeconds(1);  // its pending timer finds nothing to stop
  // Effects work again after Dispose: this play builds a new pool holding one object.
  fx->PlayEffect(EffectPoolType::BlueFragmentEffect, {0, 0, 0}, 0.5f);
  EXPECT_EQ(pools()->PoolCount(EffectPoolType::BlueFragmentEffect), 1u);
}

}  // namespace
}  // namespace sl
