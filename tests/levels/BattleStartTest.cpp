// Battles outside the game's screens start as the start button starts them:
// a frame after the layout, once every tower has had its first frame. The
// enemy's first road then comes one full interval after the start, and the
// read-outs broadcast at the start carry the towers' real levels.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "run/DirectBattle.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "sim/BattleSim.h"
#include "sim/BattleWatch.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/serial/Json.h"
#include "support/TestSupport.h"

namespace sl::test {
namespace {

// A blue tower far south and one red tower of `redTroops` far north: nothing
// but the red tower's timer decides when the first enemy road comes.
std::string Duel(int redTroops, int id) {
  return R"({"LeveleID": )" + std::to_string(id) + R"(, "SceneID": 1, "ItemArr": [
    {"ItemPos": [0, 0, -25], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Tower_001", "ItemBlood": 10, "ItemColor": 0, "ItemAttack": 0},
    {"ItemPos": [0, 0, 25], "ItemAngle": [0, 0, 0], "ItemPrefabName": "Tower_001", "ItemBlood": )" +
         std::to_string(redTroops) + R"(, "ItemColor": 3, "ItemAttack": 0}], "BlockArr": []})";
}

// Game seconds from the start to the first road an enemy lays, from the trace.
std::optional<double> FirstEnemyRoad(SimConfig config, const TempDir& dir) {
  config.traceFile = (dir.Path() / "trace.jsonl").string();
  config.seconds = 40;
  BattleSim sim(config);
  if (!sim.Load() || !sim.Run()) return std::nullopt;
  std::ifstream in(config.traceFile);
  for (std::string line; std::getline(in, line);) {
    Json e = Json::parse(line);
    if (e["event"] == "road" && e["color"] != 0) return e["t"].get<double>();
  }
  return std::nullopt;
}

TEST(BattleStart, TheFirstEnemyRoadComesAFullIntervalAfterTheStart) {
  TempDir dir;
  const struct {
    const char* what;
    SimConfig::Source source;
    int level;       // campaign level, or 0 for the duel below
    int redTroops;   // the duel's red tower
    int layoutId;    // >= 1000 plays the duel as PVP
    double seconds;  // interval (8 campaign, 2 PVP) x the red tower's level
  } cases[] = {
      {"level 1: a red tower of 14 troops, level 2", SimConfig::Source::Level, 1, 0, 0, 16.0},
      {"level 3: a red tower of 10 troops, level 2", SimConfig::Source::Level, 3, 0, 0, 16.0},
      {"a red tower of 5 troops, level 1", SimConfig::Source::Layout, 0, 5, 1, 8.0},
      {"a red tower of 30 troops, level 3", SimConfig::Source::Layout, 0, 30, 1, 24.0},
      {"PVP: a red tower of 30 troops, level 3", SimConfig::Source::Layout, 0, 30, 1001, 6.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimConfig config;
    config.source = c.source;
    config.level = c.level;
    if (c.source == SimConfig::Source::Layout) {
      config.layoutFile = (dir.Path() / "duel.json").string();
      std::ofstream(config.layoutFile) << Duel(c.redTroops, c.layoutId);
    }
    std::optional<double> t = FirstEnemyRoad(config, dir);
    ASSERT_TRUE(t);
    // Not 3 s later: the towers' first frame no longer resets the timer
    // after the start, leaving the first idle troop to set it.
    EXPECT_NEAR(*t, c.seconds, 0.05);
  }
}

TEST(BattleStart, DirectBattleStartsAFrameAfterItsLayoutWithTheTowersReadOutsRight) {
  TempDir dir;
  HeadlessHost host(HeadlessOptions{.dataDir = dir.Str()});
  ASSERT_TRUE(host.SceneLoaded());
  BattleWatch watch;
  watch.Listen();
  DirectBattle battle(1, 0);
  int frames = 0;
  while (!battle.Started() && frames < 400) {
    ASSERT_EQ(battle.BeforeFrame(), "");
    if (!battle.Started()) host.RunFrames(1), ++frames;
  }
  ASSERT_TRUE(battle.Started());
  EXPECT_EQ(GameCtrl::Instance()->GameState, GameState::GameRunning);

  // Level 1's red tower holds 14 troops: level 2 from its first frame on,
  // and its read-out at the start says so (a start in the layout's own frame
  // broadcast level 1, before the tower had counted its troops).
  std::vector<ItemConfig*> towers = ItemConfigManager::Instance()->Items();
  ASSERT_EQ(towers.size(), 3u);
  for (ItemConfig* t : towers) {
    auto it = watch.Readouts().find(t->InstanceID());
    ASSERT_NE(it, watch.Readouts().end());
    EXPECT_EQ(it->second.level, t->Level()) << "tower of " << t->BloodValue();
  }
  EXPECT_EQ(towers[2]->Level(), 2);
}

}  // namespace
}  // namespace sl::test
