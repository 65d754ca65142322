// The battle's speed bars, through the headless battle host and the
// simulator's library:
// - BM_BusiestFrame: one 90 fps frame of a crowded battlefield (14 towers,
//   every road slot in use, arrow towers shooting) kept at 1000 live units;
//   the bar is 0.5 ms per frame ("frame_ms"; "frame_share" is the share of an
//   11.1 ms frame, bar 0.045).
// - BM_UnitsInFlight/N: the same at N = 250 ... 2000 units ("us_per_unit").
// - BM_FiveMinuteBattle: a five-minute campaign battle (three enemy colours
//   fighting over the field) played by siegeline-sim's library, start-up
//   included; "ratio" is game time over wall time, the bar 2000.
// - BM_FullRingTenMinutes: three full player towers whose roads form a ring
//   (0 -> 1 -> 2 -> 0), ten game minutes; "frame_ms" compares with the
//   five-minute battle's: units passing full towers stay few.
// Read the median rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Common.h"
#include "battle/GamePoolManager.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "battle/ItemPlayer.h"
#include "battle/ItemRoad.h"
#include "battle/LevelConfig.h"
#include "battle/LevelItemJson.h"
#include "sim/BattleHost.h"
#include "sim/BattleSim.h"
#include "sim/PointerDriver.h"
#include "sim/RunFolder.h"
#include "data/UserDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {
namespace {

constexpr float kFrameSeconds = 1.0f / 90.0f;
constexpr int kUnits = 1000;

std::filesystem::path Folder(const std::string& name) {
  static const RunFolder run("siegeline-bench-");
  return run.Sub(name);
}

LevelItem Tower(Vector3 pos, int color, int blood, int kind) {
  return {pos, {}, kind == 3 ? "Tower_005" : (kind == 1 ? "Tower_003" : "Tower_001"), blood, color, kind};
}

// Six player towers along the bottom, six red ones along the top, two grey
// arrow towers at the sides; every tower at level 3.
LevelConfig Busiest() {
  LevelConfig c;
  c.LeveleID = 1001;  // PVP: enemy roads every few seconds
  c.SceneID = 1;
  for (int i = 0; i < 6; ++i) {
    float x = -17.5f + 7.0f * static_cast<float>(i);
    c.ItemArr.push_back(Tower({x, 0, -30}, 0, 64, i % 2));
    c.ItemArr.push_back(Tower({x, 0, 30}, 3, 64, i % 2));
  }
  c.ItemArr.push_back(Tower({-17, 0, 0}, 2, 40, 3));
  c.ItemArr.push_back(Tower({17, 0, 0}, 2, 40, 3));
  return c;
}

// A campaign battle that runs its full five minutes: the player's tower
// sits walled in at the bottom while three enemy colours and two neutral
// towers fight over the field.
LevelConfig Melee() {
  LevelConfig c;
  c.LeveleID = 1;
  c.SceneID = 3;
  c.ItemArr.push_back(Tower({0, 0, -32}, 0, 20, 0));
  const struct {
    Vector3 pos;
    int color, blood, kind;
  } others[] = {{{-15, 0, -12}, 1, 20, 0}, {{15, 0, -12}, 3, 20, 1}, {{0, 0, 30}, 4, 20, 0},
                {{-15, 0, 18}, 3, 15, 0},  {{15, 0, 18}, 1, 15, 1},  {{0, 0, 4}, 2, 25, 3},
                {{-8, 0, -2}, 2, 12, 0},   {{8, 0, 10}, 4, 15, 0}};
  for (const auto& o : others) c.ItemArr.push_back(Tower(o.pos, o.color, o.blood, o.kind));
  c.BlockArr.push_back({{0, 0, -27}, {}, "Block_001"});
  c.BlockArr.push_back({{-5, 0, -32}, {0, 90, 0}, "Block_001"});
  c.BlockArr.push_back({{5, 0, -32}, {0, 90, 0}, "Block_001"});
  return c;
}

std::vector<ItemPlayer*> LiveUnits() {
  std::vector<ItemPlayer*> out;
  for (Transform* t : Common::LevelPlayerTrans()->children())
    if (auto* p = t->gameObject()->GetComponent<ItemPlayer>(); p && p->IsAlive && !p->IsDying()) out.push_back(p);
  return out;
}

// Sends units along the standing roads, as the roads do, at random points of
// their length, until `count` are walking.
void TopUp(int count, std::mt19937& rng) {
  std::vector<ItemRoad*> roads;
  for (ItemConfig* t : ItemConfigManager::Instance()->Items())
    if (t)
      for (ItemRoad* r : t->Roads())
        if (r->roadState) roads.push_back(r);
  if (roads.empty()) return;
  int live = static_cast<int>(LiveUnits().size());
  UserDataManager* profile = UserDataManager::Instance();
  for (; live < count; ++live) {
    ItemRoad* r = roads[std::uniform_int_distribution<std::size_t>(0, roads.size() - 1)(rng)];
    PoolType type = ItemRoad::UnitPoolType(r->PlayerAttack(), profile->PlayerID(), profile->TankID());
    GameObject* go = GamePoolManager::Instance()->GetObjByPoolType(type, Common::LevelPlayerTrans());
    if (!go) return;
    float along = std::uniform_real_distribution<float>(4, std::max(5.0f, r->RoadLength() - 4))(rng);
    go->GetComponent<ItemPlayer>()->InitPlayer(r->PlayerAttack(), r->playerColor,
                                               r->transform()->position() + r->DirectionValue() * along,
                                               r->DirectionValue(), type);
  }
}

// The busiest field kept at `units` live units, frame by frame.
void RunCrowdedFrames(benchmark::State& state, int units) {
  Log::SetConsoleEcho(false);
  BattleHost battle({.dataDir = Folder("frame").string(), .seed = 5, .frameSeconds = kFrameSeconds});
  if (!battle.Ready()) return state.SkipWithError(battle.Error().c_str());
  battle.PrepareLayout(Busiest(), 1);
  battle.Start();
  PointerDriver pointer(battle);
  // Every player tower lays its three roads; the red ones lay theirs meanwhile.
  for (int from = 0; from < 12; from += 2)
    for (int to : {1, 3, 5, 7, 9, 11}) {
      if (battle.Tower(from)->RoadNum() >= 3) break;
      if (std::abs(from - (to - 1)) > 4) continue;
      pointer.Drag(from, to);
      battle.host().RunFrames(pointer.Frames());
    }
  battle.host().RunGameSeconds(6);
  std::mt19937 rng(11);
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TopUp(units, rng);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    battle.host().RunFrames(1);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
    if (GameCtrl::Instance()->GameState != GameState::GameRunning) {
      state.SkipWithError("the battle ended");
      break;
    }
  }
  state.counters["frame_ms"] = benchmark::Counter(seconds * 1000.0 / static_cast<double>(std::max(1LL, frames)));
  state.counters["frame_share"] = benchmark::Counter(seconds / kFrameSeconds / static_cast<double>(std::max(1LL, frames)));
  state.counters["live_units"] = benchmark::Counter(static_cast<double>(LiveUnits().size()));
  state.counters["us_per_unit"] = benchmark::Counter(seconds * 1e6 / static_cast<double>(std::max(1LL, frames)) / units);
}

void BM_BusiestFrame(benchmark::State& state) { RunCrowdedFrames(state, kUnits); }
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(5);

// The same field at 250 to 2000 units: the cost per unit ("us_per_unit")
// stays flat when units cost time linear in their number.
void BM_UnitsInFlight(benchmark::State& state) { RunCrowdedFrames(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_UnitsInFlight)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300)
    ->Repetitions(3)->ReportAggregatesOnly(true);

// Plays the simulator's battle `c` once per iteration: "ratio" is game time
// over wall time, "frame_ms" the wall time of one 90 fps frame.
void PlaySimBattles(benchmark::State& state, const SimConfig& c) {
  double game = 0, wall = 0;
  for (auto _ : state) {
    BattleSim sim(c);
    if (!sim.Load()) return state.SkipWithError(sim.Error().c_str());
    auto t0 = std::chrono::steady_clock::now();
    auto outcome = sim.Run();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!outcome) return state.SkipWithError(sim.Error().c_str());
    game += outcome->seconds;
  }
  state.counters["ratio"] = benchmark::Counter(game / wall);
  state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
  state.counters["frame_ms"] = benchmark::Counter(wall * 1000.0 / (game / kFrameSeconds));
}

void BM_FiveMinuteBattle(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  auto dir = Folder("battle");
  SimConfig c;
  c.source = SimConfig::Source::Layout;
  c.layoutFile = (dir / "melee.json").string();
  std::ofstream(c.layoutFile) << LevelConfigToJson(Melee()).dump();
  c.seconds = 300;
  c.seed = 2;
  PlaySimBattles(state, c);
}
BENCHMARK(BM_FiveMinuteBattle)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

LevelConfig FullRing() {
  LevelConfig c;
  c.LeveleID = 1;
  c.SceneID = 1;
  for (Vector3 pos : {Vector3{-12, 0, -15}, Vector3{12, 0, -15}, Vector3{0, 0, 15}})
    c.ItemArr.push_back(Tower(pos, 0, 64, 0));
  return c;
}

void BM_FullRingTenMinutes(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  auto dir = Folder("ring");
  SimConfig c;
  c.source = SimConfig::Source::Layout;
  c.layoutFile = (dir / "ring.json").string();
  c.scriptFile = (dir / "ring.jsonl").string();
  std::ofstream(c.layoutFile) << LevelConfigToJson(FullRing()).dump();
  std::ofstream(c.scriptFile) << "{\"t\": 0.2, \"drag\": [0, 1]}\n{\"t\": 0.6, \"drag\": [1, 2]}\n{\"t\": 1.0, \"drag\": [2, 0]}\n";
  c.seconds = 600;
  PlaySimBattles(state, c);
}
BENCHMARK(BM_FullRingTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace sl

BENCHMARK_MAIN();
