// What a player feels when towers are hit and taken: the capture's own
// burst in the new owner's colour, its own sound and a pop of the tower's
// models; a read-out that flashes when a hit changes its troops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/EffectManager.h"
#include "battle/Effect.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "screens/battle/BattlePanel.h"
#include "support/BattleScreens.h"

namespace sl {
namespace {

using test::Towers;

class CaptureFeedbackTest : public test::BattleScreenTest {
 protected:
  TowerInfo* Readout(int index) {
    BattlePanel* hud = ViewOf<BattlePanel>(PanelType::BattlePanel);
    auto it = hud->TowerDic().find(battle->Tower(index)->InstanceID());
    return it == hud->TowerDic().end() ? nullptr : it->second.get();
  }
  float HaloAlpha(int index) { return Readout(index)->halo->color.a; }
  // The largest scale any of the tower's models reaches over `seconds`.
  float LargestModelScale(int index, float seconds) {
    float largest = 0;
    Transform* tower = battle->Tower(index)->transform();
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      for (int c = 0; c < tower->childCount(); ++c) largest = std::max(largest, tower->GetChild(c)->localScale().x);
      host().RunFrames(1);
    }
    return largest;
  }
  int PlayingCaptures() {
    int n = 0;
    for (const auto& e : EffectManager::Instance()->Effects(EffectPoolType::CaptureEffect)) n += e->IsPlaying();
    return n;
  }
};

TEST_F(CaptureFeedbackTest, ACaptureBurstsInTheNewColourSoundsAndPopsTheTowerOnly) {
  // Blue (30) sends at a grey tower of 2: taken by the second soldier.
  StartBattle(Towers({{{0, 0, -20}, 0, 30}, {{0, 0, 0}, 2, 2}, {{14, 0, 24}, 3, 20}}));
  pointer->Drag(0, 1);
  host().RunFrames(pointer->Frames());
  ItemConfig* grey = battle->Tower(1);
  int hitsBefore = Played("Buidling_Up");
  ASSERT_TRUE(Until([&] { return grey->ItemType() == 0; }, 10)) << "blue takes the grey tower";
  EXPECT_EQ(Played("Capture"), 1);
  EXPECT_GE(Played("Buidling_Up") - hitsBefore, 2) << "every hit keeps its own sound, the capturing one too";
  EXPECT_EQ(PlayingCaptures(), 1);
  for (const auto& e : EffectManager::Instance()->Effects(EffectPoolType::CaptureEffect))
    for (ParticleSystem* ps : e->EffectTransform()->gameObject()->GetComponentsInChildren<ParticleSystem>()) {
      Color want = TeamColor(0);
      EXPECT_FLOAT_EQ(ps->startColor.r, want.r);
      EXPECT_FLOAT_EQ(ps->startColor.b, want.b);
    }
  EXPECT_GT(LargestModelScale(1, 0.9f), 1.2f) << "the tower pops";
  Transform* t = grey->transform();
  for (int c = 0; c < t->childCount(); ++c) EXPECT_FLOAT_EQ(t->GetChild(c)->localScale().x, 1.0f) << "back to size";
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f) << "the tower itself, with its collider, never scales";
  EXPECT_EQ(PlayingCaptures(), 0) << "the burst is over";
  // Plain hits on the blue tower's own count never play a capture.
  EXPECT_EQ(Played("Capture"), 1);
}

TEST_F(CaptureFeedbackTest, AReadoutFlashesWhenAHitTakesTroopsAndOnlyThen) {
  StartBattle(Towers({{{0, 0, -20}, 0, 30}, {{0, 0, 0}, 3, 20}, {{14, 0, 24}, 0, 10}}));
  host().RunFrames(5);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(HaloAlpha(i), 0.0f) << "no flash at the start, tower " << i;
  // Blue reinforces its own tower 2: troops rise, no flash.
  pointer->Drag(0, 2);
  host().RunFrames(pointer->Frames());
  int before = battle->Tower(2)->BloodValue();
  ASSERT_TRUE(Until([&] { return battle->Tower(2)->BloodValue() > before; }, 5));
  EXPECT_FLOAT_EQ(HaloAlpha(2), 0.0f);
  // Blue hits red: red's read-out flashes and its count turns warm.
  pointer->Drag(0, 1);
  host().RunFrames(pointer->Frames());
  int red = battle->Tower(1)->BloodValue();
  ASSERT_TRUE(Until([&] { return battle->Tower(1)->BloodValue() < red; }, 8));
  host().RunFrames(1);
  EXPECT_GT(HaloAlpha(1), 0.5f);
  EXPECT_LT(Readout(1)->towerBloodText->color.b, 0.9f);
  EXPECT_FLOAT_EQ(HaloAlpha(0), 0.0f) << "the sender did not lose troops to a hit";
}

}  // namespace
}  // namespace sl
