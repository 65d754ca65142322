#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace sl {
namespace {

struct Hook {
  int id;
  FramePhase phase;
  std::shared_ptr<const std::function<void()>> fn;  // shared: a run's snapshot copies no closures
};

struct Routine {
  int id;
  // A handle, not a pointer, so RunRoutines() can notice that the owner is gone.
  Handle<Component> owner;
  std::function<bool()> step;
  bool stopped = false;
};

struct EngineState {
  std::vector<Hook> hooks;
  std::vector<Routine> routines;
  int nextId = 1;
  // Game time not yet used up by physics steps, carried from frame to frame.
  float physicsAccumulator = 0;
};

EngineState& S() {
  static EngineState s;
  return s;
}

std::vector<std::function<void()>>& ResetHooks() {
  // Built on first use, so hooks can register during static initialization, whatever order the
  // source files are initialized in.
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Logs what a hook throws, so the remaining hooks and the rest of the frame still run.
void Guard(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(e.what());
  } catch (...) {
    Log::Exception("unknown exception in a frame hook");
  }
}

void RunHooks(FramePhase phase) {
  // Hooks may add hooks; those run from the next time on. The snapshot is
  // kept between frames (read by index: a hook may run a frame itself).
  thread_local std::vector<std::shared_ptr<const std::function<void()>>> snapshot;
  const std::size_t base = snapshot.size();
  for (const Hook& h : S().hooks)
    if (h.phase == phase) snapshot.push_back(h.fn);
  const std::size_t end = snapshot.size();
  for (std::size_t i = base; i < end; ++i) Guard(*snapshot[i]);
  snapshot.resize(base);
}

}  // namespace

// The frame loop's access to a component's lifecycle flags.
struct EngineAccess {
  static void StartPending();
  static void RunPass(int pass);
  // One pass over the components, calling its callback directly.
  template <int Pass>
  static void RunPassOf(std::vector<Component*>& list, unsigned char skipBit);
};

// Components that should get their first-frame callback now, in creation
// order; those created meanwhile wait for the next call.
void EngineAccess::StartPending() {
  auto& list = Scene::Current().unstarted_;
  const std::size_t count = list.size();
  bool startedAny = false;
  // The size check: a callback may clear the scene, which compacts the list.
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->destroyed_ && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      // Set before the call, so that a nested StartPending() cannot start the component twice.
      // Inactive components stay in the list and are tried again on later calls.
      c->started_ = true;
      startedAny = true;
      Scene::Invoke(c, &Component::Start);
    }
  }
  if (startedAny) {
    // Destroyed ones stay for the garbage collection, which frees them.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Component* c) { return c->started_; }), list.end());
  }
}

template <int Pass>
void EngineAccess::RunPassOf(std::vector<Component*>& list, unsigned char skipBit) {
  const std::size_t count = list.size();  // those created during the pass join the next one
  bool dropped = false;
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (c->skip_ & (skipBit | Component::kDormant)) {
      dropped |= (c->skip_ & skipBit) != 0;
    } else if (c->started_ && c->isActiveAndEnabled()) {
      Scene::Guarded([c] {
        if constexpr (Pass == Scene::kFixedUpdatePass)
          c->FixedUpdate();
        else if constexpr (Pass == Scene::kUpdatePass)
          c->Update();
        else
          c->LateUpdate();
      });
      dropped |= (c->skip_ & skipBit) != 0;
    }
  }
  if (dropped) {
    list.erase(std::remove_if(list.begin(), list.end(), [skipBit](const Component* c) { return (c->skip_ & skipBit) != 0; }),
               list.end());
  }
}

void EngineAccess::RunPass(int pass) {
  auto& list = Scene::Current().passes_[pass];
  switch (pass) {
    case Scene::kFixedUpdatePass: RunPassOf<Scene::kFixedUpdatePass>(list, Component::kSkipFixedUpdate); break;
    case Scene::kUpdatePass: RunPassOf<Scene::kUpdatePass>(list, Component::kSkipUpdate); break;
    default: RunPassOf<Scene::kLateUpdatePass>(list, Component::kSkipLateUpdate); break;
  }
}

namespace {

void RunRoutines() {
  auto& routines = S().routines;
  std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Index access: a step may start new routines (they wait a frame).
    Routine& r = routines[i];
    if (r.stopped) continue;
    Component* owner = r.owner.Get();
    // An inactive owner ends the routine for good; activating it again does not resume it.
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
      r.stopped = true;
      continue;
    }
    bool again = false;
    auto step = r.step;  // the vector may grow while the step runs
    try {
      // A step that throws leaves again false and so ends its routine. The copy is what runs, so
      // changes to values captured by copy are lost by the next frame.
      again = step();
    } catch (const std::exception& e) {
      Log::Exception(e.what());
    }
    // Looked up again because r may dangle once the vector has grown.
    if (!again) routines[i].stopped = true;
  }
  routines.erase(std::remove_if(routines.begin(), routines.end(), [](const Routine& r) { return r.stopped; }),
                 routines.end());
}

}  // namespace

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  // Hooks and routines share one counter that starts at 1, so 0 is never handed out.
  int id = S().nextId++;
  S().hooks.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(hook))});
  return id;
}

void Engine::RemoveHook(int id) {
  auto& h = S().hooks;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

int Engine::StartEndOfFrameRoutine(Component* owner, std::function<bool()> step) {
  int id = S().nextId++;
  S().routines.push_back({id, Handle<Component>(owner), std::move(step)});
  return id;
}

void Engine::StopRoutine(int id) {
  // Only marks the routine; RunRoutines() erases it later. That lets a step stop itself or others
  // without shifting the list being walked.
  for (auto& r : S().routines)
    if (r.id == id) r.stopped = true;
}

void Engine::StopRoutines(Component* owner) {
  for (auto& r : S().routines)
    if (r.owner.Get() == owner) r.stopped = true;
}

bool Engine::IsRoutineRunning(int id) {
  for (auto& r : S().routines)
    if (r.id == id) return !r.stopped;
  return false;
}

void Engine::SetRealClock(double (*clock)()) { Time::s_.realClock = clock; }

void Engine::RunFrame(float unscaledSeconds) {
  Time::State& t = Time::s_;
  Scene& scene = Scene::Current();
  unscaledSeconds = std::max(0.0f, unscaledSeconds);

  t.frameCount += 1;
  t.unscaledDeltaTime = unscaledSeconds;
  t.deltaTime = unscaledSeconds * t.timeScale;
  t.time += t.deltaTime;
  t.preciseTime += t.deltaTime;
  t.realtime += unscaledSeconds;

  Input::BeginFrame();
  RunHooks(FramePhase::Input);

  // Physics steps of game time; components created during a step join the next one.
  S().physicsAccumulator += t.deltaTime;
  int steps = 0;
  const float eps = 1e-6f;
  while (S().physicsAccumulator + eps >= t.fixedDeltaTime && steps < kMaxStepsPerFrame) {
    S().physicsAccumulator -= t.fixedDeltaTime;
    ++steps;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    EngineAccess::StartPending();
    EngineAccess::RunPass(Scene::kFixedUpdatePass);
    RunHooks(FramePhase::PhysicsStep);
    t.inFixedStep = false;
  }
  if (steps == kMaxStepsPerFrame) S().physicsAccumulator = std::min(S().physicsAccumulator, t.fixedDeltaTime);

  EngineAccess::StartPending();
  EngineAccess::RunPass(Scene::kUpdatePass);
  RunHooks(FramePhase::Tweens);
  EngineAccess::RunPass(Scene::kLateUpdatePass);
  RunHooks(FramePhase::Draw);
  RunRoutines();
  RunHooks(FramePhase::EndOfFrame);
  scene.ProcessDestroyQueue(t.time);
  scene.CollectGarbage();
}

void Engine::RestartPhysicsSteps() { S().physicsAccumulator = 0; }

bool Engine::AddResetHook(std::function<void()> hook) {
  ResetHooks().push_back(std::move(hook));
  // The constant result lets the call initialize a namespace-scope variable, which registers the
  // hook before main.
  return true;
}

// Frame hooks and the id counter are kept, so systems that registered once go on working after a
// reset.
void Engine::Reset() {
  Scene::Current().Clear(true);
  S().routines.clear();
  S().physicsAccumulator = 0;
  for (auto& h : ResetHooks()) Guard(h);
  // Clears again whatever the reset hooks put into the scene.
  Scene::Current().Clear(true);
  // The clock is set from outside through SetRealClock(), so it must outlive the fresh time state.
  auto clock = Time::s_.realClock;
  Time::s_ = Time::State{};
  Time::s_.realClock = clock;
  Input::Reset();
  Log::SetEnabled(true);
}

}  // namespace sl
