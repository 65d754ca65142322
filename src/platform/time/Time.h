// The clocks of the frame loop. The host advances them; game code reads them.
#pragma once

namespace sl {

class Time {
 public:
  // Scaled game time at the start of this frame (constant within a frame).
  static float time() { return s_.time; }
  // The same game time kept in double precision: differences of it do not
  // depend on how long the run has gone on (a float loses steps late in a run).
  static double timeAsDouble() { return s_.preciseTime; }
  // Unscaled seconds since start in double precision.
  static double realtimeAsDouble();
  // Seconds of game time this frame covers; the fixed step during a physics step.
  static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static float fixedTime() { return s_.fixedTime; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  // Unscaled seconds since start; the host's real clock (virtual when headless).
  static float realtimeSinceStartup();
  static int frameCount() { return s_.frameCount; }
  static bool inFixedTimeStep() { return s_.inFixedStep; }

 private:
  friend class Engine;
  struct State {
    float time = 0;
    double preciseTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0;
    float timeScale = 1;
    double realtime = 0;
    double (*realClock)() = nullptr;  // set by a host with a real clock
    int frameCount = 0;
    bool inFixedStep = false;
  };
  static State s_;
};

}  // namespace sl
