// `siegeline --trace`: the game played through its screens writes, battle
// after battle, the very trace siegeline-sim writes for the same levels and
// player, at every phone size.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim/BattleSim.h"
#include "support/ScriptedRuns.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

// Compares the trace of the game played through its screens with the simulator's. The first test
// runs the simulator on two levels, joins its files into one expected text, then plays the same
// levels by script at three screen sizes. The second test leaves one battle early, quits during
// another, and reads only the result events from the trace.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(GameTrace, TheGameThroughItsScreensWritesTheSimulatorsTraceOfEveryBattle) {
  TempDir dir;
  // The simulator: levels 1 and 2, each with the reference bot, one after the other.
  std::string expected;
  // The order matters: the game plays level 1 and then level 2 into a single file, so the
  // simulator's files are joined in that order.
  for (int level : {1, 2}) {
    SimConfig c;
    c.level = level;
    c.bot = "greedy";
    c.traceFile = (dir.Path() / ("sim-" + std::to_string(level) + ".jsonl")).string();
    BattleSim sim(c);
    ASSERT_TRUE(sim.Load()) << sim.Error();
    ASSERT_TRUE(sim.Run()) << sim.Error();
    expected += ReadAll(c.traceFile);
  }
  // ReadAll returns an empty string for a file it cannot open; without this check two empty traces
  // would pass as equal.
  ASSERT_GT(expected.size(), 1000u);
  // The game: sign in, start, the bot, the result, next, and again.
  const std::string script =
      "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n"
      "{\"tap\": \"StartBtn\"}\n{\"bot\": \"greedy\"}\n{\"wait\": \"CelebratePanel\"}\n{\"tap\": \"NextBtn\"}\n"
      "{\"wait\": \"GamePanel\"}\n"
      "{\"tap\": \"StartBtn\"}\n{\"bot\": \"greedy\"}\n{\"wait\": \"CelebratePanel\"}\n{\"quit\": true}\n";
  struct Size {
    const char *w, *h;
  } sizes[] = {{"405", "878"}, {"1080", "1920"}, {"1080", "2400"}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::string(s.w) + " x " + s.h);
    // A new data folder for each size keeps the progress of one run out of the next; both levels
    // have to be played from the start each time.
    TempDir data;
    std::string trace = (dir.Path() / "game.jsonl").string();
    ScriptedRunResult r = PlayScriptedRun(script, {.dataDir = data.Str(),
                                                   .scriptFile = (dir.Path() / "run.jsonl").string(),
                                                   .dumpFile = (dir.Path() / "dump.json").string(),
                                                   .extraArgs = {"--trace", trace, "--width", s.w, "--height", s.h}});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    // Two wins move the profile from level 1 to level 3, which shows that both battles were really
    // won.
    EXPECT_EQ(r.profile["levelID"], 3);
    // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not both traces in
    // full.
    EXPECT_TRUE(ReadAll(trace) == expected) << "the game's trace differs from the simulator's";
  }
}

TEST(GameTrace, ABattleLeftByTheBackButtonClosesAsAbandonedAndTheNextIsTraced) {
  TempDir dir, data;
  std::string trace = (dir.Path() / "game.jsonl").string();
  ScriptedRunResult r = PlayScriptedRun(
      "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"StartBtn\"}\n"
      "{\"after\": 3, \"tap\": \"BackBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"StartBtn\"}\n"
      "{\"after\": 2.5, \"quit\": true}\n",
      {.dataDir = data.Str(), .scriptFile = (dir.Path() / "run.jsonl").string(),
       .dumpFile = (dir.Path() / "dump.json").string(), .extraArgs = {"--trace", trace}});
  ASSERT_EQ(r.exitCode, 0) << r.error;
  std::vector<std::string> results;
  std::istringstream lines(ReadAll(trace));
  for (std::string line; std::getline(lines, line);) {
    auto parsed = ParseJson(line, trace);
    // The value is read on the next line, so a line that does not parse has to stop the test here.
    ASSERT_TRUE(parsed.value) << line;
    if ((*parsed.value)["event"] == "result") results.push_back((*parsed.value)["result"]);
  }
  // In file order: the battle left with the back button, then the one still running when the
  // script quits, which closes as a timeout.
  EXPECT_EQ(results, (std::vector<std::string>{"abandoned", "timeout"}));
}

}  // namespace
}  // namespace sl::test
