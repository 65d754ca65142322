// The proof on a sample, as CI runs it (tools/levelproof/run.sh plays them
// all): the reference bot wins these campaign levels and PVP layouts, and
// from level 3 on a player who does nothing does not; and it wins a level
// at each phone size through the game's own path.
#include <gtest/gtest.h>

#include <fstream>

#include "battle/LevelItemJson.h"
#include "battle/PVPConfigScriptObject.h"
#include "sim/BattleSim.h"
#include "support/ScriptedRuns.h"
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

// Signed in with the profile at the level, the home screen's start button,
// the battle HUD over the battle, the bot through the pointer, the result
// screen and its next button: the level advances and pays its gold. Each of
// these levels once had a blue tower under the HUD's bottom buttons.
TEST(ProofSample, TheBotWinsThroughTheGameAtEveryPhoneSize) {
  struct Case {
    int level, width, height;
  } cases[] = {{22, 1080, 1920}, {48, 405, 878}, {111, 1080, 2400}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    TempDir data, files;
    std::string why;
    ASSERT_TRUE(WriteSaveFile(data.Str(), "{\"levelID\": " + std::to_string(c.level) + ", \"newPlayer\": 4}", &why))
        << why;
    ScriptedRunResult run = PlayScriptedRun(
        "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\"}\n{\"tap\": \"StartBtn\"}\n{\"wait\": \"BattlePanel\"}\n"
        "{\"bot\": \"greedy\"}\n{\"wait\": \"CelebratePanel\", \"timeout\": 600}\n{\"tap\": \"NextBtn\"}\n"
        "{\"wait\": \"GamePanel\"}\n{\"quit\": true}\n",
        {.dataDir = data.Str(),
         .scriptFile = (files.Path() / "run.jsonl").string(),
         .dumpFile = (files.Path() / "dump.json").string(),
         .extraArgs = {"--width", std::to_string(c.width), "--height", std::to_string(c.height)},
         .maxFrames = 200000});
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.profile.value("levelID", 0), c.level + 1);
    EXPECT_EQ(run.profile.value("totalGold", 0), 30 + 10 * ((c.level + 1) / 20)) << "the level's gold";
  }
}

}  // namespace
}  // namespace sl::test
