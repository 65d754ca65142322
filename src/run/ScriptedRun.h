// Plays a run script against the whole game, window or headless, as a
// player would: taps go through the real pointer path at the widgets'
// screen centres, drags and cuts through the battlefield camera, the
// reference bot through the same hand. Called once before every frame.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "run/RunScript.h"
#include "sim/BattleView.h"
#include "platform/core/Math.h"

namespace sl {

class PointerDriver;
class SimPlayer;

// What the simulated services answer in this run (command line).
struct RunServiceOptions {
  std::optional<int> compliance;  // --compliance CODE
  std::string login;              // --login cancel-once|fail-once
  std::string ads;                // --ads watch|skip|close
};
// Sets the account and advertising scripts; call after the host has reset
// the engine and before the first frame.
void ApplyRunServiceOptions(const RunServiceOptions& options);

class ScriptedRun : public BattleView {
 public:
  enum class Status { Running, Finished, Failed };

  explicit ScriptedRun(RunScript script);
  ~ScriptedRun() override;

  Status BeforeFrame();
  Status status() const { return status_; }
  // Whether every step has run (the run may go on, with the bot, say).
  bool Done() const { return next_ >= script_.steps.size(); }
  // Done, with no gesture under way and no bot playing: nothing more will happen.
  bool Idle() const { return Done() && HandFree() && !bot_; }
  // Why it failed, naming the step.
  const std::string& Error() const { return error_; }

  // BattleView: the current battle, seen and touched by the script's hand.
  float BattleTime() const override;
  void Gesture(Vector2 from, Vector2 to, int steps) override;
  int FramesRun() const override;

 private:
  struct PointerEvent {
    int kind;  // 0 down, 1 move, 2 up
    Vector2 at;
  };
  bool HandFree() const;
  bool BattleRunning() const;
  void TrackBattle();
  void ActBot();
  void SendPointerEvent();
  // Runs or waits for the current step; false while it waits.
  bool Step(const RunStep& step);
  void Fail(const std::string& why);

  RunScript script_;
  std::size_t next_ = 0;
  Status status_ = Status::Running;
  std::string error_;
  float lastRan_ = 0;          // game time the previous step ran
  float eligibleSince_ = -1;   // game time the current step's timing was met
  int eligibleFrame_ = 0;
  std::deque<PointerEvent> pointer_;
  bool sentThisFrame_ = false;
  std::unique_ptr<PointerDriver> hand_;
  std::unique_ptr<SimPlayer> bot_;
  bool battleRunning_ = false;
  float battleStart_ = -1;
};

}  // namespace sl
