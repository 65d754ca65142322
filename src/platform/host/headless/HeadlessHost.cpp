/*
 * Drives the engine frame by frame with a fixed time step and scripted pointer input. Pointer
 * calls only add to a script sorted by frame; each pass of RunFrames queues the actions that are
 * due, runs one engine frame and then counts it. The engine is global, so building or destroying a
 * host resets it for everyone.
 */
#include "platform/host/headless/HeadlessHost.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace sl {

// The data path is set before the preferences reload and the seed before the scene loads, so each
// is in force by then.
HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
  Engine::Reset();
  Engine::SetRealClock(nullptr);
  Screen::SetSize(options_.screenWidth, options_.screenHeight);
  if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
  if (!options_.streamingAssetsDir.empty()) Application::SetStreamingAssetsPath(options_.streamingAssetsDir);
  Preferences::Reload();
  if (options_.seed) Random::Seed(*options_.seed);
  if (!options_.mainScene.empty()) {
    GameObject* root = Resources::LoadScene(options_.mainScene);
    sceneLoaded_ = root != nullptr;
    if (root) rootId_ = root->GetInstanceID();
  }
}

HeadlessHost::~HeadlessHost() { Engine::Reset(); }

// Looks the root up by id on each call, so a root that has since left the scene gives null, not a
// stale pointer.
GameObject* HeadlessHost::SceneRoot() const {
  for (GameObject* r : Scene::Current().Roots())
    if (r->GetInstanceID() == rootId_) return r;
  return nullptr;
}

void HeadlessHost::Schedule(PointerAction action) {
  // Stable: actions of one frame keep the order they were scheduled in.
  auto at = std::upper_bound(script_.begin(), script_.end(), action.frame,
                             [](int f, const PointerAction& a) { return f < a.frame; });
  script_.insert(at, action);
}

void HeadlessHost::Drag(Vector2 from, Vector2 to, int steps) {
  steps = std::max(1, steps);
  // With no frames run and steps = 2: down in frame 1, moves in 2 (halfway) and 3 (at the end
  // point), up in 4.
  int start = frames_ + 1;
  Schedule({start, PointerAction::Down, from});
  for (int i = 1; i <= steps; ++i)
    Schedule({start + i, PointerAction::Move, Vector2::Lerp(from, to, static_cast<float>(i) / steps)});
  Schedule({start + steps + 1, PointerAction::Up, to});
}

void HeadlessHost::ApplyScheduled() {
  int frame = frames_ + 1;
  std::size_t used = 0;
  for (const PointerAction& a : script_) {
    // The script is sorted, so the first later action ends the scan; overdue actions still run
    // now.
    if (a.frame > frame) break;
    switch (a.kind) {
      case PointerAction::Down: Input::QueuePointerDown(a.position); break;
      case PointerAction::Move: Input::QueuePointerMove(a.position); break;
      case PointerAction::Up: Input::QueuePointerUp(a.position); break;
    }
    ++used;
  }
  script_.erase(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(used));
}

void HeadlessHost::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    ApplyScheduled();
    Engine::RunFrame(options_.frameSeconds);
    ++frames_;
  }
}

bool HeadlessHost::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    RunFrames(1);
    // Checked only after a frame, so a maxFrames of 0 returns false without calling done.
    if (done()) return true;
  }
  return false;
}

void HeadlessHost::RunGameSeconds(float seconds) {
  // At 0.25 seconds a frame, asking for 1 second allows at most 1 / 0.25 * 4 + 4 = 20 frames.
  float end = Time::time() + seconds;
  // A time scale of 0 would never get there: stop after the real frames.
  int limit = static_cast<int>(seconds / options_.frameSeconds) * 4 + 4;
  while (Time::time() + 1e-5f < end && limit-- > 0) RunFrames(1);
}

}  // namespace sl
