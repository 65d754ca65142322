// A battle plays the same whatever was played before it in the run: battle
// B after battle A on one host writes the trace B writes on a fresh host,
// for campaign levels (a lost attempt replayed among them) and PVP layouts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/LevelItemJson.h"
#include "battle/PVPConfigScriptObject.h"
#include "sim/BattleHost.h"
#include "sim/BattleSim.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

// The first line where two traces part, or "" when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int n = 1;; ++n) {
    bool ga = static_cast<bool>(std::getline(sa, la)), gb = static_cast<bool>(std::getline(sb, lb));
    if (!ga && !gb) return "";
    if (!ga || !gb || la != lb)
      return "line " + std::to_string(n) + ":\n after: " + (ga ? la : "(end)") + "\n alone: " + (gb ? lb : "(end)");
  }
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HistoryTest : public ::testing::Test {
 protected:
  struct Battle {
    int level = 0;     // a campaign level, or
    int pvpLayout = 0; // a PVP layout id (played as a PVP battle)
    const char* bot;   // "" idles
  };
  SimConfig Config(const Battle& b, const std::string& trace) {
    SimConfig c;
    if (b.level > 0) {
      c.source = SimConfig::Source::Level;
      c.level = b.level;
    } else {
      c.source = SimConfig::Source::Layout;
      c.layoutFile = PvpLayoutFile(b.pvpLayout);
    }
    c.bot = b.bot;
    c.seconds = 150;
    c.traceFile = trace;
    c.dataDir = (dir.Path() / "data").string();
    return c;
  }
  // The PVP layout as a file of its own, as siegeline-sim --layout takes it.
  std::string PvpLayoutFile(int id) {
    std::string path = (dir.Path() / ("pvp-" + std::to_string(id) + ".json")).string();
    if (!std::filesystem::exists(path)) {
      BattleHost host({.dataDir = (dir.Path() / "layouts").string()});
      const LevelConfig* layout = host.Ready() ? PVPConfigScriptObject::Instance()->GetLevelByID(id) : nullptr;
      EXPECT_TRUE(layout) << id;
      if (layout) std::ofstream(path) << LevelConfigToJson(*layout).dump();
    }
    return path;
  }
  // B's trace after A on one host, and alone on a fresh one.
  std::pair<std::string, std::string> Traces(const Battle& a, const Battle& b) {
    std::string after = (dir.Path() / "after.jsonl").string(), alone = (dir.Path() / "alone.jsonl").string();
    // The layouts' files first: a host of their own resets the engine.
    for (const Battle* x : {&a, &b})
      if (x->pvpLayout) PvpLayoutFile(x->pvpLayout);
    {
      BattleHost host({.dataDir = (dir.Path() / "data").string(), .seed = 1});
      EXPECT_TRUE(host.Ready()) << host.Error();
      BattleSim first(Config(a, (dir.Path() / "first.jsonl").string()));
      EXPECT_TRUE(first.Load()) << first.Error();
      EXPECT_TRUE(first.RunOn(host)) << first.Error();
      BattleSim second(Config(b, after));
      EXPECT_TRUE(second.Load()) << second.Error();
      EXPECT_TRUE(second.RunOn(host)) << second.Error();
    }
    BattleSim fresh(Config(b, alone));
    EXPECT_TRUE(fresh.Load()) << fresh.Error();
    EXPECT_TRUE(fresh.Run()) << fresh.Error();
    return {ReadAll(after), ReadAll(alone)};
  }
  TempDir dir;
};

TEST_F(HistoryTest, ABattleAfterAnotherPlaysAsItPlaysAlone) {
  struct Case {
    Battle a, b;
    const char* why;
  } cases[] = {
      {{.level = 5, .bot = "greedy"}, {.level = 3, .bot = "greedy"}, "a won level, then another"},
      {{.level = 4, .bot = ""}, {.level = 4, .bot = "greedy"}, "a lost attempt, then the same level replayed"},
      {{.pvpLayout = 3002, .bot = ""}, {.pvpLayout = 1003, .bot = "greedy"}, "a lost PVP match, then another"},
      {{.pvpLayout = 2001, .bot = "greedy"}, {.level = 6, .bot = "greedy"}, "a won PVP match, then a level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto [after, alone] = Traces(c.a, c.b);
    EXPECT_GT(alone.size(), 1000u);
    EXPECT_EQ(FirstDifference(after, alone), "");
  }
}

}  // namespace
}  // namespace sl::test
