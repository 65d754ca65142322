// Whole runs of the game as the command line makes them: a profile at level
// 5 written as a save file, a script that plays a PVP match from the home
// screen to the settlement, and the UI dump and save file read at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunSession.h"
#include "data/JsonDataTool.h"
#include "platform/core/AtomicFile.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/serial/Json.h"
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

struct RunResult {
  int exitCode = -1;
  std::string error;
  Json dump;
  Json profile;
};

class PvpScriptedRun : public ::testing::Test {
 protected:
  // A save file as `savetool encode` writes it.
  void WriteProfile(const std::string& folder) {
    std::filesystem::create_directories(std::filesystem::path(folder) / "json");
    const std::string json = "{\"levelID\": 5, \"pointNum\": " + std::to_string(kStartPoints) +
                             ", \"playerRank\": " + std::to_string(kStartRank) + "}";
    std::string why;
    ASSERT_TRUE(AtomicFile::Write(folder + "/json/tower.pomvik", JsonDataTool::FileBytes(JsonDataTool::EncodeText(json)), &why))
        << why;
  }

  // `siegeline --headless --data-dir D --seed S --script F --ui-dump U`.
  RunResult Run(const std::string& script, std::uint64_t seed) {
    RunResult r;
    const std::string folder = (dir.Path() / ("run" + std::to_string(seed))).string();
    WriteProfile(folder);
    const std::string scriptFile = folder + "/match.jsonl", dumpFile = folder + "/ui.json";
    EXPECT_TRUE(AtomicFile::Write(scriptFile, script));
    CommandLine cl = CommandLine::Parse({"--headless", "--data-dir", folder, "--seed", std::to_string(seed), "--script",
                                         scriptFile, "--ui-dump", dumpFile});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    std::string error;
    std::unique_ptr<RunSession> run = RunSession::Create(cl, &error);
    if (!run) {
      r.error = error;
      return r;
    }
    {
      HeadlessHost host({.dataDir = cl.dataDir, .seed = cl.seed});
      run->OnHostReady();
      // Well past any match: the script quits long before.
      for (int frame = 0; frame < 90 * 900 && !run->ScriptDone(); ++frame) {
        if (!run->BeforeFrame()) break;
        host.RunFrames(1);
      }
      r.exitCode = run->Finish();
      r.error = run->Error();
    }
    auto dumpText = AtomicFile::Read(dumpFile);
    if (dumpText) {
      auto parsed = ParseJson(*dumpText, dumpFile);
      if (parsed.value) r.dump = *parsed.value;
    }
    auto saved = AtomicFile::Read(folder + "/json/tower.pomvik");
    if (saved) {
      auto profile = JsonDataTool::DecodeObject(std::string(JsonDataTool::StripBom(*saved)));
      if (profile) r.profile = *profile;
    }
    return r;
  }

  // The dumped texts whose path ends with `suffix`, in hierarchy order.
  static std::vector<std::string> Texts(const Json& dump, const std::string& suffix) {
    std::vector<std::string> out;
    for (const Json& t : dump["texts"]) {
      const std::string path = t["path"].get<std::string>();
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(t["text"].get<std::string>());
    }
    return out;
  }
  static bool Open(const Json& dump, const std::string& panel) {
    for (const Json& p : dump["open"])
      if (p.get<std::string>() == panel) return true;
    return false;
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
    RunResult r = Run(script, seed);
    ASSERT_TRUE(r.dump.is_object()) << r.error;
    ASSERT_TRUE(Open(r.dump, "PVPSettlementPanel")) << r.error;
    ASSERT_TRUE(r.profile.is_object());
    const int points = r.profile["pointNum"].get<int>(), rank = r.profile["playerRank"].get<int>();
    if (!Texts(r.dump, "FailObj/Title").empty()) {
      // Lost: the spin step found no wheel; the loss was written at once.
      EXPECT_NE(r.exitCode, 0);
      EXPECT_EQ(points, kStartPoints - 8);
      EXPECT_GE(rank - kStartRank, 3);
      EXPECT_LE(rank - kStartRank, 9);
      continue;
    }
    won = true;
    EXPECT_EQ(r.exitCode, 0) << r.error;
    const std::vector<std::string> ranks = Texts(r.dump, "RankText"), shown = Texts(r.dump, "PointNum");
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
  RunResult r = Run(script, 4);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  ASSERT_TRUE(r.dump.is_object());
  EXPECT_TRUE(Open(r.dump, "PVPSettlementPanel"));
  EXPECT_FALSE(Texts(r.dump, "FailObj/Title").empty()) << "the loss view";
  ASSERT_TRUE(r.profile.is_object());
  EXPECT_EQ(r.profile["pointNum"].get<int>(), kStartPoints - 8);
  const int fell = r.profile["playerRank"].get<int>() - kStartRank;
  EXPECT_GE(fell, 3);
  EXPECT_LE(fell, 9);
  const std::vector<std::string> info = Texts(r.dump, "FailInfo");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_NE(info[0].find(std::to_string(kStartPoints - 8)), std::string::npos) << info[0];
}

}  // namespace
}  // namespace sl::test
