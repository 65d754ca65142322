// A won level keeps what it won, as a player meets it through the screens:
// a stop right after the save that advanced the level keeps its gold too,
// and the back button pressed after the deciding capture throws nothing away.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/GameCtrl.h"
#include "data/JsonDataTool.h"
#include "platform/core/AtomicFile.h"
#include "platform/input/Input.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"
#include "ui/UiQuery.h"

namespace sl::test {
namespace {

const char* kWinLevelOne =
    "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"StartBtn\"}\n{\"bot\": \"greedy\"}\n"
    "{\"wait\": \"CelebratePanel\"}\n{\"quit\": true}\n";

class RewardKeptTest : public ::testing::Test {
 protected:
  ~RewardKeptTest() override { AtomicFile::SetDurabilityHook(nullptr); }
  ScriptedRunResult Run(const std::string& script, const std::function<void()>& eachFrame = nullptr) {
    return PlayScriptedRun(script, {.dataDir = data.Str(),
                                    .scriptFile = (files.Path() / "run.jsonl").string(),
                                    .dumpFile = (files.Path() / "dump.json").string(),
                                    .eachFrame = eachFrame});
  }
  TempDir data, files;
};

TEST_F(RewardKeptTest, AStopRightAfterTheSaveThatAdvancedTheLevelKeepsItsGold) {
  // Every save of the profile as it reached the disk: what a stop (a kill,
  // a flat battery) right after that save leaves for the next run.
  struct Saved {
    int level, gold;
  };
  std::vector<Saved> saves;
  AtomicFile::SetDurabilityHook([&](const std::string& path, std::string_view bytes, std::string*) {
    if (path.size() >= 12 && path.compare(path.size() - 12, 12, "tower.pomvik") == 0)
      if (auto p = JsonDataTool::DecodeObject(std::string(JsonDataTool::StripBom(std::string(bytes)))))
        saves.push_back({(*p)["levelID"].get<int>(), (*p)["totalGold"].get<int>()});
    return true;
  });
  ScriptedRunResult r = Run(kWinLevelOne);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.profile["levelID"], 2);
  EXPECT_EQ(r.profile["totalGold"], 30);
  auto advanced = std::find_if(saves.begin(), saves.end(), [](const Saved& s) { return s.level == 2; });
  ASSERT_NE(advanced, saves.end());
  EXPECT_EQ(advanced->gold, 30) << "the level's gold is in the same save as the level";
}

TEST_F(RewardKeptTest, TheBackButtonAfterTheDecisionKeepsTheWin) {
  // The player presses back as soon as the deciding capture has fallen.
  enum { Playing, Pressed, Released } hand = Playing;
  std::optional<Vector2> at;
  auto press = [&] {
    if (!GameCtrl::HasInstance() || GameCtrl::Instance()->GameState != GameState::GameEnd) return;
    if (hand == Playing && !Input::GetMouseButton(0)) {
      at = UiQuery::FindTapPoint("BackBtn");
      if (!at) return;
      Input::QueuePointerDown(*at);
      hand = Pressed;
    } else if (hand == Pressed) {
      Input::QueuePointerUp(*at);
      hand = Released;
    }
  };
  ScriptedRunResult r = Run(kWinLevelOne, press);
  EXPECT_EQ(hand, Released) << "back was pressed after the decision";
  ASSERT_EQ(r.exitCode, 0) << r.error << ": the result screen came";
  EXPECT_TRUE(DumpShowsPanel(r.dump, "CelebratePanel"));
  EXPECT_EQ(r.profile["levelID"], 2);
  EXPECT_EQ(r.profile["totalGold"], 30);
  std::vector<std::string> reward = DumpTexts(r.dump, "RewardGold");
  ASSERT_EQ(reward.size(), 1u);
  EXPECT_EQ(reward[0], "+ 30");
}

}  // namespace
}  // namespace sl::test
