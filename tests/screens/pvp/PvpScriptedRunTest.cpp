// Whole runs of the game as the command line makes them: a profile at level
// 5 written as a save file, a script that plays a PVP match from the home
// screen to the settlement, and the UI dump and save file read at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/Json.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

constexpr int kStartPoints = 20;
constexpr int kStartRank = 50;

const char* kToTheBattle =
    "{\"tap\": \"LoginBtn\", \"t\": 0.5}\n"
    "{\"wait\": \"GamePanel\", \"timeout\": 60}\n"
    "{\"tap\": \"PVPBtn\"}\n"
    "{\"wait\": \"PVPPanel\", \"timeout\": 5}\n"
    "{\"wait\": \"BattlePanel\", \"timeout\": 10}\n";

class PvpScriptedRun : public ::testing::Test {
 protected:
  // A level-5 save in its own data folder, then
  // `siegeline --headless --data-dir D --seed S --script F --ui-dump U`.
  // `tag` keeps runs of one seed apart.
  ScriptedRunResult Run(const std::string& script, std::uint64_t seed, const std::string& tag = "") {
    const std::string folder = (dir.Path() / ("run" + tag + std::to_string(seed))).string();
    const std::string json = "{\"levelID\": 5, \"pointNum\": " + std::to_string(kStartPoints) +
                             ", \"playerRank\": " + std::to_string(kStartRank) + "}";
    std::string why;
    EXPECT_TRUE(WriteSaveFile(folder, json, &why)) << why;
    // Well past any match: the script quits long before.
    return PlayScriptedRun(script, {.dataDir = folder,
                                    .scriptFile = folder + "/match.jsonl",
                                    .dumpFile = folder + "/ui.json",
                                    .seed = seed,
                                    .maxFrames = 90 * 900});
  }

  TempDir dir;
};

TEST_F(PvpScriptedRun, WonMatchSpinsThenShowsTheRankListWrittenToTheSave) {
  const std::string script = std::string(kToTheBattle) +
                             "{\"bot\": \"greedy\"}\n"
                             "{\"wait\": \"PVPSettlementPanel\", \"timeout\": 600}\n"
                             "{\"tap\": \"SpinBtn\", \"after\": 0.5}\n"
                             "{\"tap\": \"NoBtn\", \"after\": 9}\n"
                             "{\"quit\": true, \"after\": 0.5}\n";
  // The bot does not win every match; the first seed it wins with is enough.
  bool won = false;
  for (std::uint64_t seed = 1; seed <= 12 && !won; ++seed) {
    SCOPED_TRACE(seed);
    ScriptedRunResult r = Run(script, seed);
    ASSERT_TRUE(r.dump.is_object()) << r.error;
    ASSERT_TRUE(DumpShowsPanel(r.dump, "PVPSettlementPanel")) << r.error;
    ASSERT_TRUE(r.profile.is_object());
    const int points = r.profile["pointNum"].get<int>(), rank = r.profile["playerRank"].get<int>();
    if (!DumpTexts(r.dump, "FailObj/Title").empty()) {
      // Lost: the spin step found no wheel; the loss was written at once.
      EXPECT_NE(r.exitCode, 0);
      EXPECT_EQ(points, kStartPoints - 8);
      EXPECT_GE(rank - kStartRank, 3);
      EXPECT_LE(rank - kStartRank, 9);
      continue;
    }
    won = true;
    EXPECT_EQ(r.exitCode, 0) << r.error;
    const std::vector<std::string> ranks = DumpTexts(r.dump, "RankText"), shown = DumpTexts(r.dump, "PointNum");
    ASSERT_EQ(ranks.size(), 6u);
    ASSERT_EQ(shown.size(), 6u);
    // The player's row, third from the top this far from rank 1, holds what the save holds.
    EXPECT_EQ(std::stoi(ranks[2]), rank);
    EXPECT_EQ(std::stoi(shown[2]), points);
    const int gained = points - kStartPoints;
    EXPECT_GE(gained, 11) << "1 to 4 plus 10 for each of 1 to 3 opponents";
    EXPECT_LE(gained, 34);
    EXPECT_LE(gained % 10, 4);
    EXPECT_GE(gained % 10, 1);
    const int rose = kStartRank - rank;
    EXPECT_GE(rose, (gained + 1 + 3) / 4);
    EXPECT_LE(rose, gained + 1);
    const int gold = r.profile["totalGold"].get<int>();
    EXPECT_TRUE(gold == 100 || gold == 200 || gold == 300) << "the card the wheel stopped on: " << gold;
  }
  EXPECT_TRUE(won) << "no seed gave the bot a win";
}

TEST_F(PvpScriptedRun, IdleMatchIsLostAndCostsEightPoints) {
  const std::string script = std::string(kToTheBattle) +
                             "{\"wait\": \"PVPSettlementPanel\", \"timeout\": 600}\n"
                             "{\"quit\": true, \"after\": 0.5}\n";
  ScriptedRunResult r = Run(script, 4);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  ASSERT_TRUE(r.dump.is_object());
  EXPECT_TRUE(DumpShowsPanel(r.dump, "PVPSettlementPanel"));
  EXPECT_FALSE(DumpTexts(r.dump, "FailObj/Title").empty()) << "the loss view";
  ASSERT_TRUE(r.profile.is_object());
  EXPECT_EQ(r.profile["pointNum"].get<int>(), kStartPoints - 8);
  const int fell = r.profile["playerRank"].get<int>() - kStartRank;
  EXPECT_GE(fell, 3);
  EXPECT_LE(fell, 9);
  const std::vector<std::string> info = DumpTexts(r.dump, "FailInfo");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_NE(info[0].find(std::to_string(kStartPoints - 8)), std::string::npos) << info[0];
}

// A win whose spin is left 1 s in for another match: that spin's card is
// paid once; the next win's wheel waits untouched for the player, whose
// spin pays one card; after it and No, Again on the rank list starts a
// third match. The first part alone ends 3 s into the second win.
TEST_F(PvpScriptedRun, SpinLeftMidwayThenANewWinWaitsForItsSpinAndAgainFromTheRankList) {
  const std::string twoWins = std::string(kToTheBattle) +
                              "{\"bot\": \"greedy\"}\n"
                              "{\"wait\": \"PVPSettlementPanel\", \"timeout\": 600}\n"
                              "{\"tap\": \"SpinBtn\", \"after\": 0.5}\n"
                              "{\"tap\": \"AgainBtn\", \"after\": 1.0}\n"
                              "{\"wait\": \"BattlePanel\", \"timeout\": 10}\n"
                              "{\"bot\": \"greedy\"}\n"
                              "{\"wait\": \"PVPSettlementPanel\", \"timeout\": 600}\n";
  const std::string untouched = twoWins + "{\"quit\": true, \"after\": 3.0}\n";
  const std::string onward = twoWins +
                             "{\"tap\": \"SpinBtn\", \"after\": 3.0}\n"
                             "{\"tap\": \"NoBtn\", \"after\": 9}\n"
                             "{\"tap\": \"AgainBtn\", \"after\": 0.5}\n"
                             "{\"wait\": \"PVPPanel\", \"timeout\": 5}\n"
                             "{\"quit\": true, \"after\": 0.5}\n";
  auto isCard = [](int gold) { return gold == 100 || gold == 200 || gold == 300; };
  bool shown = false;
  for (std::uint64_t seed = 1; seed <= 12 && !shown; ++seed) {
    SCOPED_TRACE(seed);
    ScriptedRunResult first = Run(untouched, seed);
    // A lost match has no wheel to spin (exit 3) or ends on the loss view.
    if (first.exitCode != 0 || DumpTexts(first.dump, "FailObj/Title").size()) continue;
    shown = true;
    const int firstCard = first.profile["totalGold"].get<int>();
    EXPECT_TRUE(isCard(firstCard)) << "the spin left 1 s in paid its card once: " << firstCard;
    EXPECT_EQ(DumpTexts(first.dump, "SpinBtn/Text").size(), 1u) << "the new wheel waits for its spin";
    EXPECT_TRUE(DumpTexts(first.dump, "ADBtn/Text").empty()) << "no video offer over it";
    EXPECT_TRUE(DumpTexts(first.dump, "NoBtn/Text").empty());
    EXPECT_EQ(DumpTexts(first.dump, "GoldNum"), std::vector<std::string>{std::to_string(firstCard)});

    ScriptedRunResult all = Run(onward, seed, "onward");
    EXPECT_EQ(all.exitCode, 0) << all.error;
    EXPECT_EQ(DumpOpenPanels(all.dump), std::vector<std::string>{"PVPPanel"}) << "Again on the rank list";
    EXPECT_TRUE(isCard(all.profile["totalGold"].get<int>() - firstCard)) << "the player's spin pays one card";
    EXPECT_GT(all.profile["pointNum"].get<int>(), kStartPoints) << "the second win reached the rank list";
  }
  EXPECT_TRUE(shown) << "no seed gave the bot two wins";
}

}  // namespace
}  // namespace sl::test
