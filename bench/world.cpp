// The busiest battle's physics: 1000 units walking with box colliders, each
// sphere-casting ahead of itself every physics step (as units do), among 30
// towers and 40 obstacles, all through the scene-bound Physics facade and the
// engine's own frame loop with its per-step transform sync. Reported per
// physics step; "frame_share" is that time over the 11.1 ms of a 90 fps frame
// (the bar: 1.5 ms per step, 0.135).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sl {
namespace {

constexpr float kFrameSeconds = 1.0f / 90.0f;
constexpr int kUnits = 1000, kTowers = 30, kObstacles = 40;

// A unit's step as the battle runs it: move, cast ahead, look at the hits.
class BenchUnit : public Behaviour {
 public:
  Vector3 direction;
  bool flushEachUnit = false;
  static inline long long hitsSeen = 0;

  void FixedUpdate() override {
    Transform* t = transform();
    Quaternion r = t->rotation();
    Vector3 up = r * Vector3::Up(), forward = r * Vector3::Forward();
    Vector3 p = t->position() + direction * (15.0f * Time::deltaTime());
    if (p.x < -20 || p.x > 20 || p.z < -35 || p.z > 35) {
      direction = -direction;
      t->SetForward(direction);
      p = t->position();
    }
    t->SetPosition(p);
    Physics::SphereCastAll(p + up + forward, 1.0f, forward, 1.0f, -65, hits_);
    for (const RaycastHit& h : hits_)
      if (h.distance > 0 && h.collider->gameObject() != gameObject()) ++hitsSeen;
    if (flushEachUnit) Physics::SyncTransforms(t);
  }

 private:
  std::vector<RaycastHit> hits_;
};

GameObject* Box(const char* name, int layer, Vector3 pos, Vector3 size, Vector3 center, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->SetPosition(pos);
  auto* c = go->AddComponent<BoxCollider>();
  c->SetSize(size);
  c->SetCenter(center);
  return go;
}

void BuildBattlefield(bool flushEachUnit) {
  Random::Seed(42);
  Box("Ground", 6, {0, 0, 0}, {90, 1, 130}, {0, -0.5f, 0}, nullptr);
  GameObject* level = GameObject::Create("Level");
  Transform* towers = GameObject::Create("Tower")->transform();
  towers->SetParent(level->transform());
  for (int i = 0; i < kTowers; ++i)
    Box("Tower", 7, {-15.0f + 7.5f * (i % 5), 0, -30.0f + 12.0f * (i / 5)}, {3, 5, 3}, {0, 1.5f, 0}, towers);
  for (int i = 0; i < kObstacles; ++i) {
    GameObject* b = Box("Block", 10, {Random::Range(-18.0f, 18.0f), 0, Random::Range(-33.0f, 33.0f)}, {5, 4, 2},
                        {0, 1, 0}, level->transform());
    b->transform()->SetEulerAngles({0, Random::Range(0.0f, 180.0f), 0});
  }
  Transform* players = GameObject::Create("Player")->transform();
  players->SetParent(level->transform());
  for (int i = 0; i < kUnits; ++i) {
    GameObject* u = Box("Unit", 8, {Random::Range(-19.0f, 19.0f), 0, Random::Range(-34.0f, 34.0f)}, {1, 2, 1},
                        {0, 1, 0}, players);
    auto* unit = u->AddComponent<BenchUnit>();
    float a = Random::Range(0.0f, 2 * kPi);
    unit->direction = {std::cos(a), 0, std::sin(a)};
    unit->flushEachUnit = flushEachUnit;
    u->transform()->SetForward(unit->direction);
  }
}

void BM_BattlePhysicsStep(benchmark::State& state) {
  HeadlessHost host{{.frameSeconds = Time::fixedDeltaTime(), .mainScene = ""}};
  BuildBattlefield(state.range(0) != 0);
  Engine::RunFrame(Time::fixedDeltaTime());  // first frame: Start for everyone
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Engine::RunFrame(Time::fixedDeltaTime());  // exactly one physics step
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["frame_share"] = benchmark::Counter(total / kFrameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["hits"] = benchmark::Counter(static_cast<double>(BenchUnit::hitsSeen), benchmark::Counter::kAvgIterations);
  BenchUnit::hitsSeen = 0;
}

// 0: the engine's sync once per step; 1: each unit also flushes its own move.
BENCHMARK(BM_BattlePhysicsStep)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sl

BENCHMARK_MAIN();
