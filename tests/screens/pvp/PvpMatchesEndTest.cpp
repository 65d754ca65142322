// PVP matches one after another in one run of the game, through its screens:
// lost by an idle player and played by the reference bot in turn, left by
// Again and by home in turn; every one ends with a result. The long proof
// (100 matches) is tools/battleproof/pvp_matches.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/serial/Json.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

TEST(PvpMatchesEnd, IdleAndBotMatchesLeftByAgainAndHomeAllEnd) {
  TempDir dir;
  std::string why;
  ASSERT_TRUE(WriteSaveFile(dir.Str(), "{\"levelID\": 5}", &why)) << why;  // PVP opens at level 5
  std::string script = "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"PVPBtn\"}\n";
  const int matches = 4;
  for (int i = 0; i < matches; ++i) {
    script += "{\"wait\": \"BattlePanel\", \"timeout\": 20}\n";
    if (i % 2 == 1) script += "{\"bot\": \"greedy\"}\n";
    script += "{\"wait\": \"PVPSettlementPanel\", \"timeout\": 900}\n";
    if (i + 1 == matches) break;
    if ((i / 2) % 2 == 0)
      script += "{\"tap\": \"AgainBtn\", \"after\": 0.5}\n";
    else
      script += "{\"tap\": \"CloseBtn\", \"after\": 0.5}\n{\"wait\": \"GamePanel\", \"timeout\": 20}\n{\"tap\": \"PVPBtn\"}\n";
  }
  script += "{\"quit\": true, \"after\": 0.5}\n";
  const std::string trace = (dir.Path() / "trace.jsonl").string();
  ScriptedRunResult r = PlayScriptedRun(script, {.dataDir = dir.Str(),
                                                 .scriptFile = (dir.Path() / "run.jsonl").string(),
                                                 .dumpFile = (dir.Path() / "dump.json").string(),
                                                 .extraArgs = {"--trace", trace},
                                                 .maxFrames = 90 * 3600});
  ASSERT_EQ(r.exitCode, 0) << r.error;
  std::vector<std::string> results;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto parsed = ParseJson(line, trace);
    ASSERT_TRUE(parsed.value) << line;
    if ((*parsed.value)["event"] == "result") results.push_back((*parsed.value)["result"]);
  }
  EXPECT_EQ(results, (std::vector<std::string>{"lose", "win", "lose", "win"}));
}

}  // namespace
}  // namespace sl::test
