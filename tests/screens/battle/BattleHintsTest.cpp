// The HUD's words: the tutorial steps say what the hand shows, and the
// first tank tower, arrow tower and full tower ("Max") a player meets are
// explained once, for good.
#include <gtest/gtest.h>

#include <string>

#include "app/Strings.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Text.h"
#include "screens/battle/BattleHints.h"
#include "support/BattleScreens.h"

namespace sl {
namespace {

using test::TowerAt;

LevelConfig Layout(std::initializer_list<std::pair<TowerAt, int>> towers) {
  LevelConfig c = test::Towers({});
  for (const auto& [t, kind] : towers) c.ItemArr.push_back({t.pos, {}, "Tower_001", t.blood, t.color, kind});
  return c;
}

class BattleHintsTest : public test::BattleScreenTest {
 protected:
  // The words on a plate, "" while it is hidden.
  std::string Shown(const char* plate, const char* text) {
    GameObject* p = PanelChild(PanelType::BattlePanel, plate);
    if (!p || !p->activeInHierarchy()) return "";
    GameObject* t = PanelChild(PanelType::BattlePanel, std::string(plate) + "/" + text);
    Text* widget = t ? t->GetComponent<Text>() : nullptr;
    return widget ? widget->text : "<no text>";
  }
  std::string Step() { return Shown("TutorialTip", "TutorialText"); }
  std::string Hint() { return Step(); }
};

TEST_F(BattleHintsTest, TheTutorialStepsSayWhatTheHandShows) {
  ASSERT_EQ(user()->NewPlayer(), 1);
  StartBattle(test::Towers({{{0, 0, -22}, 0, 30}, {{0, 0, 22}, 3, 10}, {{16, 0, 0}, 2, 5}}));
  EXPECT_EQ(Step(), "拖动到另一座塔，派兵进攻");
  pointer->Drag(0, 2);
  host().RunFrames(pointer->Frames());
  EXPECT_EQ(Step(), "") << "gone with the hand after the first drag";

  user()->SetLevelID(2);
  StartBattle(test::Towers({{{0, 0, -22}, 0, 30}, {{0, 0, 22}, 3, 10}, {{16, 0, 0}, 2, 5}}));
  EXPECT_EQ(Step(), "划过道路，切断它");
  pointer->Drag(0, 1);
  host().RunFrames(pointer->Frames());
  ASSERT_TRUE(pointer->Cut(0, 1));
  host().RunFrames(pointer->Frames());
  EXPECT_EQ(Step(), "");

  // The English twins, in the language the player chose.
  ASSERT_TRUE(Strings::ChooseLanguage("en"));
  user()->SetLevelID(1);
  user()->UpdateNewPlayer(1);
  StartBattle(test::Towers({{{0, 0, -22}, 0, 30}, {{0, 0, 22}, 3, 10}}));
  EXPECT_EQ(Step(), "Drag to another tower to attack");
  Strings::ChooseLanguage("zh");
}

TEST_F(BattleHintsTest, AnExplanationWaitsForTheTutorialStep) {
  // Level 1's step and a tank tower at once: the step first.
  StartBattle(Layout({{{{0, 0, -22}, 0, 30}, 0}, {{{0, 0, 22}, 3, 10}, 1}}));
  EXPECT_EQ(Step(), "拖动到另一座塔，派兵进攻");
  host().RunGameSeconds(BattleHints::kHintSeconds + 1);
  EXPECT_EQ(Step(), "拖动到另一座塔，派兵进攻") << "the step stays while the hand shows";
  pointer->Drag(0, 1);
  host().RunFrames(pointer->Frames());
  EXPECT_EQ(Step(), "坦克塔：每辆坦克抵两个兵");
  host().RunGameSeconds(BattleHints::kHintSeconds + 0.1f);
  EXPECT_EQ(Step(), "");
}

TEST_F(BattleHintsTest, FirstTankArrowAndFullTowersAreExplainedOnceEach) {
  user()->UpdateNewPlayer(4);  // past the tutorial
  const LevelConfig layout = Layout({{{{0, 0, -22}, 0, 64}, 0},
                                     {{{-14, 0, 20}, 3, 20}, 1},
                                     {{{14, 0, 20}, 1, 20}, 3},
                                     {{{14, 0, 0}, 2, 5}, 1}});
  StartBattle(layout);
  // In the order met (the read-outs of the start), one at a time.
  EXPECT_EQ(Hint(), "Max：满兵64，不再增长");
  host().RunGameSeconds(BattleHints::kHintSeconds + 0.1f);
  EXPECT_EQ(Hint(), "坦克塔：每辆坦克抵两个兵");
  host().RunGameSeconds(BattleHints::kHintSeconds);
  EXPECT_EQ(Hint(), "箭塔：不派兵，射击范围内的敌人");
  host().RunGameSeconds(BattleHints::kHintSeconds);
  EXPECT_EQ(Hint(), "") << "each once: the second tank tower says nothing";
  for (const char* key : {BattleHints::kSeenTank, BattleHints::kSeenArrow, BattleHints::kSeenMax})
    EXPECT_EQ(Preferences::GetInt(key, 0), 1) << key;

  StartBattle(layout);
  host().RunGameSeconds(1);
  EXPECT_EQ(Hint(), "") << "kept: the next battle explains nothing again";
}

}  // namespace
}  // namespace sl
