// The proof on a sample, as CI runs it (tools/levelproof/run.sh plays them
// all): the reference bot wins these campaign levels and PVP layouts, and
// from level 3 on a player who does nothing does not.
#include <gtest/gtest.h>

#include <fstream>

#include "battle/LevelItemJson.h"
#include "battle/PVPConfigScriptObject.h"
#include "battle/sim/BattleSim.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

constexpr float kBotSeconds = 600;   // as the proof gives the bot
constexpr float kIdleSeconds = 300;

std::optional<SimOutcome> Play(SimConfig config) {
  BattleSim sim(std::move(config));
  if (!sim.Load()) return std::nullopt;
  return sim.Run();
}

TEST(ProofSample, TheBotWinsAndAnIdlePlayerDoesNot) {
  for (int level : {1, 2, 3, 20, 60, 120}) {
    SCOPED_TRACE("level " + std::to_string(level));
    SimConfig c;
    c.source = SimConfig::Source::Level;
    c.level = level;
    c.seconds = kBotSeconds;
    c.bot = "greedy";
    auto bot = Play(c);
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->result, "win");
    if (level < 3) continue;
    c.bot.clear();
    c.seconds = kIdleSeconds;
    auto idle = Play(c);
    ASSERT_TRUE(idle);
    EXPECT_NE(idle->result, "win");
  }
}

TEST(ProofSample, TheBotWinsTheFirstPvpLayoutOfEachKey) {
  TempDir dir;
  std::vector<LevelConfig> pvp = PVPConfigScriptObject::Instance()->pvpArr;
  for (int key = 1; key <= 3; ++key) {
    auto it = std::find_if(pvp.begin(), pvp.end(), [&](const LevelConfig& c) { return c.LeveleID / 1000 == key; });
    ASSERT_NE(it, pvp.end()) << key;
    SCOPED_TRACE("PVP layout " + std::to_string(it->LeveleID));
    SimConfig c;
    c.source = SimConfig::Source::Layout;  // played as PVP: its id is 1000 or more
    c.layoutFile = (dir.Path() / "layout.json").string();
    std::ofstream(c.layoutFile) << LevelConfigToJson(*it).dump();
    c.seconds = kBotSeconds;
    c.bot = "greedy";
    auto bot = Play(c);
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->result, "win");
  }
}

}  // namespace
}  // namespace sl::test
