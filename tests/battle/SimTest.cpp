// siegeline-sim and its library: a bot that wins, an idle player who loses,
// the trace, determinism, and the errors of its command line and files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "sim/BattleSim.h"
#include "sim/SimArgs.h"
#include "platform/serial/Json.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

// Two neutral towers, a red soldier tower, a red arrow tower and a wall.
const char* kLayout = R"({"LeveleID": 1, "SceneID": 2, "ItemArr": [
 {"ItemPos": [0, 0, -25], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Tower_001", "ItemBlood": 12, "ItemColor": 0, "ItemAttack": 0},
 {"ItemPos": [-12, 0, -5], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Tower_002", "ItemBlood": 8, "ItemColor": 2, "ItemAttack": 0},
 {"ItemPos": [12, 0, 0], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Tower_003", "ItemBlood": 10, "ItemColor": 2, "ItemAttack": 1},
 {"ItemPos": [0, 0, 25], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Tower_001", "ItemBlood": 15, "ItemColor": 3, "ItemAttack": 0},
 {"ItemPos": [-10, 0, 18], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Tower_005", "ItemBlood": 6, "ItemColor": 3, "ItemAttack": 3}],
 "BlockArr": [{"ItemPos": [6, 0, 12], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Block_001"}]})";

// Returns the full path. The stream is a temporary, so it is closed and the text is on disk before
// the path is handed back. Writing the same name again replaces the old content, which the loop
// over bad files depends on.
std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
  std::string path = (dir.Path() / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Parses a trace one line at a time. A line that is not JSON fails the test but is left out of the
// result, and a file that cannot be opened gives an empty vector, so callers check for emptiness
// themselves.
std::vector<Json> ReadLines(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto parsed = ParseJson(line, path);
    EXPECT_TRUE(parsed.value) << line;
    if (parsed.value) out.push_back(*parsed.value);
  }
  return out;
}

class SimTest : public ::testing::Test {
 protected:
  // Writes a fresh valid layout on each call, so a test that wants a broken one has to write it
  // after calling this. No bot and no script are set here.
  SimConfig Config() {
    SimConfig c;
    c.source = SimConfig::Source::Layout;
    c.layoutFile = Write(dir, "layout.json", kLayout);
    c.traceFile = (dir.Path() / "trace.jsonl").string();
    c.seed = 3;
    c.seconds = 120;
    return c;
  }
  // Uses a new BattleSim each time, so two runs share nothing through the object. Load has to
  // succeed before Run. The comma expression records the failure and then returns nullopt, so the
  // caller's ASSERT_TRUE on the outcome stops the test.
  std::optional<SimOutcome> Run(const SimConfig& c) {
    BattleSim sim(c);
    if (!sim.Load()) return ADD_FAILURE() << sim.Error(), std::nullopt;
    auto outcome = sim.Run();
    if (!outcome) ADD_FAILURE() << sim.Error();
    return outcome;
  }
  TempDir dir;
};

TEST_F(SimTest, TheGreedyBotWinsAndAnIdlePlayerLosesWithATraceOfBoth) {
  // The empty name stands for the idle player. Below, *bot reads its first character: 'g' counts
  // as true and the terminating zero as false.
  for (const char* bot : {"greedy", ""}) {
    SCOPED_TRACE(bot);
    SimConfig c = Config();
    c.bot = bot;
    auto outcome = Run(c);
    ASSERT_TRUE(outcome);
    const std::string expected = *bot ? "win" : "lose";
    EXPECT_EQ(outcome->result, expected);
    // Ending before the 120 second limit shows that the battle was decided and did not just run
    // out of time.
    EXPECT_LT(outcome->seconds, c.seconds);
    ASSERT_EQ(outcome->towers.size(), 5u);
    // With the bot the right side is true, so each tower must have colour 0. Without it the right
    // side is false, so a single tower of colour 0 fails the test.
    for (const Json& t : outcome->towers)
      EXPECT_EQ(t["color"] == 0, *bot != 0) << t.dump() << ": all blue after a win, none after a loss";

    std::vector<Json> lines = ReadLines(c.traceFile);
    ASSERT_FALSE(lines.empty());
    std::map<std::string, int> events;
    float last = 0;
    for (const Json& l : lines) {
      events[l["event"].get<std::string>()]++;
      EXPECT_GE(l["t"].get<float>(), last) << "in time order";
      last = l["t"].get<float>();
    }
    // Indexing the map with a kind that never occurred yields 0, so a missing event fails the
    // comparison instead of throwing.
    EXPECT_GE(events["capture"], 1);
    EXPECT_GE(events["road"], 1);
    EXPECT_GE(events["unit"], 1);
    if (*bot) {
      EXPECT_GE(events["arrow"], 1) << "the red arrow tower shoots at the player's units";
    }
    // The cast drops the fraction: a battle of 47.6 seconds must have 47 snapshots.
    EXPECT_EQ(events["snapshot"], static_cast<int>(outcome->seconds)) << "one per game second";
    EXPECT_EQ(lines.back()["event"], "result");
    EXPECT_EQ(lines.back()["result"], expected);
    EXPECT_EQ(lines.back()["towers"], outcome->towers);
    const Json& snapshot = *std::find_if(lines.begin(), lines.end(), [](const Json& l) { return l["event"] == "snapshot"; });
    // The 5 counts the values in the first tower's entry, not the five towers of the layout.
    EXPECT_EQ(snapshot["towers"][0].size(), 5u) << snapshot.dump();
  }
}

TEST_F(SimTest, TheSameLayoutSeedAndScriptWriteTheSameTrace) {
  SimConfig c = Config();
  c.scriptFile = Write(dir, "script.jsonl",
                       "{\"t\": 0.5, \"drag\": [0, 1]}\n\n{\"t\": 1, \"drag\": [0, 2]}\n"
                       "{\"t\": 7, \"cut\": [0, 2]}\n{\"t\": 8, \"drag\": [1, 4]}\n{\"t\": 9, \"drag\": [0, 4]}\n");
  c.seconds = 40;
  // Both runs write to the same trace path, so the file has to be read and hashed before the next
  // run starts. The size goes along with the hash.
  auto hashOfRun = [&] {
    EXPECT_TRUE(Run(c));
    std::ifstream in(c.traceFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return std::make_pair(std::hash<std::string>{}(s.str()), s.str().size());
  };
  auto first = hashOfRun();
  auto second = hashOfRun();
  // Two empty traces would also be equal, so the first one must have real content.
  EXPECT_GT(first.second, 1000u);
  EXPECT_EQ(first, second);
  std::vector<Json> lines = ReadLines(c.traceFile);
  bool cut = false;
  // One line has to match the event and both ends of the road; the |= keeps a match found earlier.
  for (const Json& l : lines) cut |= l["event"] == "road_removed" && l["from"] == 0 && l["to"] == 2;
  EXPECT_TRUE(cut) << "the script's cut went through the pointer";
}

TEST(SimArgs, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "exactly one of"},
      {{"--level", "3", "--pvp", "1"}, "exactly one of"},
      {{"--level", "x"}, "--level"},
      {{"--pvp", "4"}, "--pvp"},
      {{"--level", "1", "--seconds", "-1"}, "--seconds"},
      {{"--level", "1", "--bot", "greedy", "--script", "s"}, "not both"},
      {{"--level", "1", "--frobnicate", "1"}, "unknown option"},
      {{"--level"}, "needs a value"},
  };
  // The error string is new for each case, so a message left by the case before cannot satisfy the
  // search.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSimArgs(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  auto ok = ParseSimArgs({"--pvp", "2", "--seed", "9", "--seconds", "60", "--bot", "greedy"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->config.source, SimConfig::Source::Pvp);
  EXPECT_EQ(ok->config.pvpKey, 2);
  EXPECT_EQ(ok->config.seed, 9u);
}

TEST_F(SimTest, BadFilesAreRefusedWithAReason) {
  struct Case {
    std::string layout, script, bot;
    const char* says;
  } cases[] = {
      {"{\"LeveleID\": 1", "", "", "layout.json"},
      {"{\"LeveleID\": 1, \"SceneID\": 1, \"ItemArr\": [{\"ItemPos\": [0, 0]}]}", "", "", "ItemArr"},
      {kLayout, "{\"t\": 1, \"drag\": [0]}\n", "", "line 1"},
      {kLayout, "\n{\"t\": -1, \"cut\": [0, 1]}\n", "", "line 2"},
      {kLayout, "", "clever", "unknown bot"},
  };
  for (const Case& c : cases) {
    SimConfig config = Config();
    config.layoutFile = Write(dir, "layout.json", c.layout);
    if (!c.script.empty()) config.scriptFile = Write(dir, "script.jsonl", c.script);
    config.bot = c.bot;
    BattleSim sim(config);
    EXPECT_FALSE(sim.Load());
    EXPECT_NE(sim.Error().find(c.says), std::string::npos) << sim.Error();
  }
  SimConfig missing = Config();
  missing.layoutFile = (dir.Path() / "none.json").string();
  EXPECT_FALSE(BattleSim(missing).Load());

  // This script is well formed, so Load accepts it. The layout has towers 0 to 4, and the missing
  // tower 9 only shows when Run reaches the drag.
  SimConfig far = Config();
  far.scriptFile = Write(dir, "script.jsonl", "{\"t\": 1, \"drag\": [0, 9]}\n");
  BattleSim sim(far);
  ASSERT_TRUE(sim.Load());
  EXPECT_FALSE(sim.Run());
  EXPECT_NE(sim.Error().find("tower 9"), std::string::npos) << sim.Error();
}

#ifdef SIEGELINE_SIM_PATH
TEST_F(SimTest, TheToolPrintsTheOutcomeLastAndExitsWithTwoOnBadInput) {
  // Collects standard output only, with the error text discarded so that it cannot mix with the
  // summary. Returns the exit code, or -1 when the process did not exit normally.
  auto run = [&](const std::string& args, std::string& out) {
    std::string command = std::string(SIEGELINE_SIM_PATH) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(command.c_str(), "r");
    char buf[4096];
    out.clear();
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  std::string layout = Write(dir, "layout.json", kLayout);
  EXPECT_EQ(run("--layout " + layout + " --seconds 30 --bot greedy", out), 0);
  // The output ends in a newline, so the search starts one character before it: in "a\nb\n" it
  // starts at index 2, finds the newline at 1 and leaves "b\n". With a single line nothing is
  // found, and npos + 1 wraps to 0, which takes the whole text.
  std::string last = out.substr(out.find_last_of('\n', out.size() - 2) + 1);
  auto summary = ParseJson(last, "stdout");
  ASSERT_TRUE(summary.value) << out;
  EXPECT_TRUE((*summary.value)["result"].is_string());
  EXPECT_TRUE((*summary.value)["towers"].is_array());
  EXPECT_EQ(run("--layout " + (dir.Path() / "none.json").string(), out), 2);
  EXPECT_EQ(run("--level 1 --bogus 1", out), 2);
  EXPECT_EQ(run("--help", out), 0);
}
#endif

}  // namespace
}  // namespace sl::test
