// `siegeline --trace FILE`: the battle trace of siegeline-sim for every
// battle of the run, one after another in one file. It follows the battles
// as the game plays them (whatever starts them: the screens, a script, the
// command line) and closes each one with its result line.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "sim/BattleTrace.h"
#include "sim/BattleWatch.h"
#include "platform/serial/Json.h"

namespace sl {

class RunTrace {
 public:
  // None with `error` when the file cannot be written.
  static std::unique_ptr<RunTrace> Open(const std::string& path, std::string* error);

  // After the host has reset the engine, before the first frame.
  void OnHostReady();
  // Before every frame: what the last frame did to the battle.
  void BeforeFrame();
  // The run ends: a battle still under way closes as a timeout, as the
  // simulator's at its time limit. False when the file could not be written.
  bool Finish();

 private:
  explicit RunTrace(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}
  void Close(const std::string& result);

  std::ofstream out_;
  BattleWatch watch_;
  std::unique_ptr<BattleTrace> trace_;
  bool decided_ = false;
  bool laidOut_ = false;
  Json towers_;  // as the battlefield stood at the decision (or last frame)
};

}  // namespace sl
