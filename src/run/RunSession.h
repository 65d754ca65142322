// One run of siegeline as the command line asks for it: the services'
// answers, a battle started directly (development), the run script and the
// UI dump at the end. The hosts call it around their frames.
#pragma once

#include <memory>
#include <string>

#include "run/CommandLine.h"
#include "run/ScriptedRun.h"
#include "platform/host/headless/HeadlessHost.h"

namespace sl {

class DirectBattle;
class RunTrace;

class RunSession {
 public:
  // Reads the script; none with `error` when it cannot be read or parsed
  // (exit code 2, before the first frame).
  static std::unique_ptr<RunSession> Create(const CommandLine& cl, std::string* error);
  ~RunSession();

  // The headless host this command line asks for: its screen, data folder,
  // seed and scene.
  HeadlessOptions HeadlessHostOptions() const;
  // After the host has reset the engine, before the first frame: the
  // services' answers, and the battle asked for checked against its layout
  // asset. False when the run cannot start (Finish gives the exit code;
  // UsageError says whether the command line is at fault).
  bool OnHostReady();
  bool UsageError() const { return usageError_; }
  // Before every frame; false ends the run (Finish gives the exit code).
  bool BeforeFrame();
  bool Scripted() const { return script_ != nullptr; }
  // Every step of the script has run.
  bool ScriptDone() const { return script_ && script_->Idle(); }
  // Writes the UI dump when asked for; the exit code of the run so far.
  int Finish();
  // Why the run failed, for the console.
  const std::string& Error() const { return error_; }

 private:
  RunSession() = default;
  CommandLine cl_;
  std::unique_ptr<DirectBattle> battle_;
  std::unique_ptr<ScriptedRun> script_;
  std::unique_ptr<RunTrace> trace_;
  int exitCode_ = 0;
  bool usageError_ = false;
  std::string error_;
};

}  // namespace sl
