// The frame loop. Per frame:
//   input -> 0..n physics steps (each: every live component's FixedUpdate in
//   creation order, then the physics-step hooks such as transform sync) ->
//   Start for new components, then Update -> tweens -> LateUpdate -> draw ->
//   end-of-frame routines -> end-of-frame destructions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Object.h"

namespace sl {

class Component;

enum class FramePhase {
  Input,         // after the queued input is applied: UI and world pointer dispatch
  PhysicsStep,   // after each physics step's FixedUpdate pass
  Tweens,        // after Update
  Draw,          // after LateUpdate
  EndOfFrame,    // after the routines, before destructions
};

class Engine {
 public:
  // Subsystems of the engine layer hook into the frame here. Hooks of one
  // phase run in the order added.
  static int AddHook(FramePhase phase, std::function<void()> hook);
  static void RemoveHook(int id);

  // A routine resumes at the end of every frame until it returns false, its
  // owner is destroyed or made inactive, or it is stopped.
  static int StartEndOfFrameRoutine(Component* owner, std::function<bool()> step);
  static void StopRoutine(int id);
  static void StopRoutines(Component* owner);
  static bool IsRoutineRunning(int id);

  // Runs one frame covering `unscaledSeconds` of real time.
  static void RunFrame(float unscaledSeconds);
  // Maximum physics steps in one frame (a long frame does not spiral).
  static constexpr int kMaxStepsPerFrame = 8;
  // The next physics step comes a whole fixed step after this frame's start
  // (or the next frame's, between frames): what moves from now on steps the
  // same whatever ran before.
  static void RestartPhysicsSteps();

  // Called when the engine is reset (statics of the game that must start
  // afresh register here). Register from a static initialiser with
  // SL_ON_ENGINE_RESET.
  static bool AddResetHook(std::function<void()> hook);
  // Destroys the scene, releases every singleton state registered with a
  // reset hook, and zeroes the clocks: a fresh start for the next run.
  static void Reset();

  // The host's real clock; none means the virtual clock (headless).
  static void SetRealClock(double (*clock)());
};

}  // namespace sl

#define SL_ENGINE_RESET_CONCAT2(a, b) a##b
#define SL_ENGINE_RESET_CONCAT(a, b) SL_ENGINE_RESET_CONCAT2(a, b)
#define SL_ON_ENGINE_RESET(fn) \
  static const bool SL_ENGINE_RESET_CONCAT(sl_reset_hook_, __LINE__) = ::sl::Engine::AddResetHook(fn)
