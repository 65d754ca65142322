// Runs the game without a window: frames on a virtual clock and pointer
// input from a script. Tests, tools and CI drive the game through it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class GameObject;

struct HeadlessOptions {
  float frameSeconds = 1.0f / 90.0f;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string dataDir;                 // empty: the default persistent folder
  std::string streamingAssetsDir;      // empty: the build's StreamingAssets
  std::optional<std::uint64_t> seed;   // empty: keep the current generator state
  std::string mainScene = "Main";      // empty: start with an empty scene
};

// One scripted pointer action, performed at the start of frame `frame`
// (1 = the first frame run by this host).
struct PointerAction {
  enum Kind { Down, Move, Up };
  int frame;
  Kind kind;
  Vector2 position;
};

class HeadlessHost {
 public:
  explicit HeadlessHost(HeadlessOptions options = {});
  // Resets the engine (scene, singletons, clocks) so the next host starts fresh.
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // The main scene's root, none without one (or when it failed to load).
  GameObject* SceneRoot() const;
  bool SceneLoaded() const { return sceneLoaded_; }

  void RunFrames(int count);
  // Frames until `done` is true (checked after each frame) or the limit;
  // returns whether `done` became true.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Frames until the game clock has advanced by at least `seconds`.
  void RunGameSeconds(float seconds);
  int FramesRun() const { return frames_; }
  float FrameSeconds() const { return options_.frameSeconds; }
  void SetFrameSeconds(float seconds) { options_.frameSeconds = seconds; }

  // Pointer input: at a given frame, or (without a frame) at the next one.
  void Schedule(PointerAction action);
  void PointerDown(Vector2 screen) { Schedule({frames_ + 1, PointerAction::Down, screen}); }
  void PointerMove(Vector2 screen) { Schedule({frames_ + 1, PointerAction::Move, screen}); }
  void PointerUp(Vector2 screen) { Schedule({frames_ + 1, PointerAction::Up, screen}); }
  // Press at `from`, move in `steps` frames to `to`, release one frame later.
  void Drag(Vector2 from, Vector2 to, int steps = 10);

 private:
  void ApplyScheduled();
  HeadlessOptions options_;
  std::vector<PointerAction> script_;
  int frames_ = 0;
  bool sceneLoaded_ = false;
  int rootId_ = 0;
};

}  // namespace sl
