// Cost of the collision queries in a busy battle: 1000 walking units that
// each cast a sphere once per physics step, among 30 towers and 40 walls,
// on both backends (".../grid" is what the game uses, ".../bullet" the
// reference). The bar is 1.5 ms per step on one core; `frame_share` is the
// step's cost as a share of an 11.1 ms frame (90 fps), so the bar is 0.135.
// Read the median rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/CollisionWorld.h"

namespace {

using namespace sl;
using namespace sl::physics;

constexpr float kFrameBudget = 0.0111f;  // seconds
constexpr float kStep = 0.02f;           // fixed physics step
constexpr int kUnits = 1000, kTowers = 30, kWalls = 40, kRoads = 40;
constexpr int kUnitTowerMask = (1 << 7) | (1 << 8);
constexpr int kAllButScene = -65;

struct Unit {
  ColliderId id;
  int road;
  float along;  // distance travelled on the road
  float speed;
  float reach;  // how far ahead this unit's cast looks
};

struct Road {
  Vector3 from, dir;
  float length;
  Quaternion facing;  // a unit keeps its facing along the whole road
};

// A battlefield as a campaign level lays it out, only busier: towers on a
// loose lattice, walls along x, and 1000 units strung along 40 roads between
// towers, so that a unit's cast meets several others.
class Battle {
 public:
  explicit Battle(BackendKind backend) : world(backend) {
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    world.Add({ColliderShape::Box({}, {40, 1, 70}), {{0, -0.5f, 0}, {}, {1, 1, 1}}, 6, true, 0});  // the ground
    std::vector<Vector3> towers;
    for (int i = 0; i < kTowers; ++i) {
      Vector3 p{-15 + (i % 5) * 7.5f + uni(-1.5f, 1.5f), 0, -30 + (i / 5) * 12 + uni(-2, 2)};
      towers.push_back(p);
      ColliderShape shape = i % 2 ? ColliderShape::Sphere({0, 0, 0}, 1.5f) : ColliderShape::Box({}, {3, 4, 3});
      world.Add({shape, {p, {}, {1, 1, 1}}, 7, true, 0});
    }
    for (int i = 0; i < kWalls; ++i) {
      Vector3 p{uni(-15, 15), 0, uni(-33, 33)};
      world.Add({ColliderShape::Box({}, {10, 3, 2}), {p, {}, {1, 1, 1}}, 10, true, 0});
    }
    for (int i = 0; i < kRoads; ++i) {
      int a = static_cast<int>(rng() % kTowers), b = static_cast<int>((a + 1 + rng() % (kTowers - 1)) % kTowers);
      Vector3 d = towers[b] - towers[a];
      roads.push_back({towers[a], d.Normalized(), d.Length(), Quaternion::LookRotation(d)});
    }
    for (int i = 0; i < kUnits; ++i) {
      Unit u;
      u.road = i % kRoads;
      u.along = uni(0, roads[u.road].length);
      u.speed = i % 3 ? 15.0f : 18.0f;
      u.reach = uni(0.3f, 1.0f);
      ColliderDesc d{ColliderShape::Box({0, 0.5f, 0}, {0.6f, 1, 0.6f}), PoseOf(u), 8, true, static_cast<std::uint64_t>(i)};
      u.id = world.Add(d);
      units.push_back(u);
    }
  }

  Pose PoseOf(const Unit& u) const {
    const Road& r = roads[u.road];
    return {r.from + r.dir * u.along, r.facing, {1, 1, 1}};
  }

  // Every unit walks, then every unit tests what lies ahead of it.
  template <typename Cast>
  std::size_t Step(Cast&& cast) {
    for (Unit& u : units) {
      u.along += u.speed * kStep;
      if (u.along > roads[u.road].length) u.along = 0;  // back to the road's start, as a new unit
      world.SetPose(u.id, PoseOf(u));
    }
    std::size_t found = 0;
    for (const Unit& u : units) {
      const Road& r = roads[u.road];
      cast(world, r.from + r.dir * u.along, r.dir, u, hits);
      found += hits.size();
    }
    return found;
  }

  CollisionWorld world;
  std::vector<Road> roads;
  std::vector<Unit> units;
  std::vector<Hit> hits;
};

void Report(benchmark::State& state, double seconds, std::size_t found) {
  double perStep = seconds / static_cast<double>(state.iterations());
  state.counters["us_per_step"] = perStep * 1e6;
  state.counters["frame_share"] = perStep / kFrameBudget;
  state.counters["hits_per_step"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

template <typename Cast>
void RunSteps(benchmark::State& state, BackendKind backend, Cast&& cast) {
  Battle battle(backend);
  std::size_t found = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) found += battle.Step(cast);
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), found);
}

// The step as the speed bar states it: radius 0.5 from the unit's centre, a
// short way along its walk, against units and towers.
void BM_StepUnitCasts(benchmark::State& state, BackendKind backend) {
  RunSteps(state, backend, [](const CollisionWorld& w, Vector3 pos, Vector3 dir, const Unit& u, std::vector<Hit>& hits) {
    w.SphereCastAll(pos + Vector3{0, 0.5f, 0}, 0.5f, dir, u.reach, kUnitTowerMask, hits);
  });
}

// The step as the units write it: radius 1 from position + up + forward,
// 1 ahead, against every layer but the scene's.
void BM_StepGameCasts(benchmark::State& state, BackendKind backend) {
  RunSteps(state, backend, [](const CollisionWorld& w, Vector3 pos, Vector3 dir, const Unit&, std::vector<Hit>& hits) {
    w.SphereCastAll(pos + Vector3::Up() + dir, 1.0f, dir, 1.0f, kAllButScene, hits);
  });
}

// The walking alone: the pose updates' share of a step.
void BM_StepPosesOnly(benchmark::State& state, BackendKind backend) {
  RunSteps(state, backend, [](const CollisionWorld&, Vector3, Vector3, const Unit&, std::vector<Hit>& hits) { hits.clear(); });
}

// Single queries in the same battle, without the walking.
void BM_SphereCast(benchmark::State& state, BackendKind backend) {
  Battle battle(backend);
  std::size_t i = 0;
  for (auto _ : state) {
    const Unit& u = battle.units[i++ % kUnits];
    const Road& r = battle.roads[u.road];
    battle.world.SphereCastAll(r.from + r.dir * u.along + Vector3{0, 0.5f, 0}, 0.5f, r.dir, u.reach, kUnitTowerMask,
                               battle.hits);
    benchmark::DoNotOptimize(battle.hits.data());
  }
}

// Line of sight between towers, as the road drag tests it.
void BM_LineOfSight(benchmark::State& state, BackendKind backend) {
  Battle battle(backend);
  std::size_t i = 0;
  for (auto _ : state) {
    const Road& r = battle.roads[i++ % kRoads];
    benchmark::DoNotOptimize(battle.world.LineCast(r.from, r.from + r.dir * r.length, 1152));
  }
}

// A camera ray from above the battlefield down to the ground, no distance limit.
void BM_CameraRay(benchmark::State& state, BackendKind backend) {
  Battle battle(backend);
  std::size_t i = 0;
  for (auto _ : state) {
    float x = static_cast<float>(i % 41) - 20, z = static_cast<float>(i % 71) - 35;
    ++i;
    benchmark::DoNotOptimize(battle.world.RayCast({x * 0.5f, 60, z * 0.5f - 20}, {x * 0.01f, -1, z * 0.01f + 0.3f},
                                                  std::numeric_limits<float>::infinity(), -1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  using Fn = void (*)(benchmark::State&, BackendKind);
  const std::pair<const char*, Fn> steps[] = {
      {"StepUnitCasts", BM_StepUnitCasts}, {"StepGameCasts", BM_StepGameCasts}, {"StepPosesOnly", BM_StepPosesOnly}};
  const std::pair<const char*, Fn> queries[] = {
      {"SphereCast", BM_SphereCast}, {"LineOfSight", BM_LineOfSight}, {"CameraRay", BM_CameraRay}};
  const std::pair<const char*, BackendKind> backends[] = {{"grid", BackendKind::Grid}, {"bullet", BackendKind::Bullet}};
  for (const auto& [name, fn] : steps) {
    for (const auto& [backendName, backend] : backends) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + backendName).c_str(), fn, backend)
          ->Unit(benchmark::kMicrosecond)
          ->Repetitions(7)
          ->ReportAggregatesOnly(true)
          ->MinTime(0.2);
    }
  }
  for (const auto& [name, fn] : queries) {
    for (const auto& [backendName, backend] : backends) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + backendName).c_str(), fn, backend);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
