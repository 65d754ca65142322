/*
 * Carries one run's command line through the host's life. Create deals with what can be refused
 * before the host exists, OnHostReady sets up the services and checks the battle asked for,
 * BeforeFrame drives battle, trace and script, and Finish writes the outputs. They share exitCode_
 * and error_: a failure during the run sets both, and Finish fills them only where they are still
 * unset, so the earlier failure is the one reported.
 */
#include "run/RunSession.h"

#include <filesystem>

#include "run/DirectBattle.h"
#include "run/RunTrace.h"
#include "app/Strings.h"
#include "platform/app/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/resources/Resources.h"
#include "ui/UiQuery.h"

namespace sl {

namespace {
constexpr int kCannotGoOn = 1;      // a required asset is missing or broken
constexpr int kBadCommandLine = 2;  // as for an option main refuses
// For a step that fails while running; a script that cannot be parsed is already refused in
// Create.
constexpr int kScriptFailed = 3;
}  // namespace

std::unique_ptr<RunSession> RunSession::Create(const CommandLine& cl, std::string* error) {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<RunSession> s(new RunSession());
  s->cl_ = cl;
  if (!cl.assets.empty()) {
    // Before any host: the main scene comes from there too.
    Resources::SetRoot(std::filesystem::path(cl.assets) / "Resources");
    Application::SetStreamingAssetsPath((std::filesystem::path(cl.assets) / "StreamingAssets").string());
  }
  if (!cl.script.empty()) {
    auto text = AtomicFile::Read(cl.script);
    if (!text) {
      *error = "cannot read the script " + cl.script;
      return nullptr;
    }
    std::string why;
    auto parsed = RunScript::Parse(*text, why);
    if (!parsed) {
      *error = cl.script + ": " + why;
      return nullptr;
    }
    s->script_ = std::make_unique<ScriptedRun>(std::move(*parsed));
  }
  // Opening the trace truncates the file, so it comes after the script is accepted: a script with
  // a typing error leaves an earlier trace intact.
  if (!cl.trace.empty()) {
    s->trace_ = RunTrace::Open(cl.trace, error);
    if (!s->trace_) return nullptr;
  }
  // The battle's own drags come from the run script now.
  if (cl.battle || cl.pvp) s->battle_ = std::make_unique<DirectBattle>(cl.battle.value_or(0), cl.pvp.value_or(0));
  return s;
}

// Defined here because the header only forward-declares DirectBattle and RunTrace, and unique_ptr
// needs the complete types to delete them.
RunSession::~RunSession() = default;

HeadlessOptions RunSession::HeadlessHostOptions() const {
  HeadlessOptions options;
  options.screenWidth = cl_.width;
  options.screenHeight = cl_.height;
  options.dataDir = cl_.dataDir;
  options.seed = cl_.seed;
  options.mainScene = cl_.scene;
  return options;
}

bool RunSession::OnHostReady() {
  if (!cl_.lang.empty()) Strings::ChooseLanguage(cl_.lang);
  ApplyRunServiceOptions(RunServiceOptions{cl_.compliance, cl_.login, cl_.ads});
  // Wi-Fi is a local-area network to the reachability query, as on a phone.
  if (!cl_.network.empty())
    Application::SetInternetReachability(cl_.network == "none" ? NetworkReachability::NotReachable
                                                               : NetworkReachability::ViaLocalAreaNetwork);
  if (trace_) trace_->OnHostReady();
  if (!battle_) return true;
  // The halt is looked at before `why`, so a broken layout asset ends with code 1 and not as a
  // usage error with code 2.
  std::string why = battle_->Check();
  if (Application::Halted()) {
    // The layout asset itself is missing or broken.
    error_ = Application::HaltReason();
    exitCode_ = kCannotGoOn;
    return false;
  }
  if (!why.empty()) {
    error_ = why;
    exitCode_ = kBadCommandLine;
    usageError_ = true;
    return false;
  }
  return true;
}

bool RunSession::BeforeFrame() {
  // Once failed, later calls keep returning false and leave the first error in place.
  if (exitCode_ != 0) return false;
  if (Application::Halted()) {
    error_ = Application::HaltReason();
    exitCode_ = kCannotGoOn;
    return false;
  }
  if (battle_) {
    std::string e = battle_->BeforeFrame();
    if (!e.empty()) {
      // A halt names the actual cause, so it is preferred to the battle's more general text.
      error_ = Application::Halted() ? Application::HaltReason() : e;
      exitCode_ = kCannotGoOn;
      return false;
    }
  }
  // The trace goes before the script, so it records what the last frame left before the script
  // acts again.
  if (trace_) trace_->BeforeFrame();
  if (script_) {
    switch (script_->BeforeFrame()) {
      case ScriptedRun::Status::Running: break;
      // The exit code stays 0 here, as "quit" is a normal end. A script that merely runs out of
      // steps stays Running and does not end the run.
      case ScriptedRun::Status::Finished: return false;
      case ScriptedRun::Status::Failed:
        error_ = script_->Error();
        exitCode_ = kScriptFailed;
        return false;
    }
  }
  return true;
}

// Outputs are attempted after a failed run as well. If a script step failed and the trace cannot
// be written either, the result is still 3 with the script's message.
int RunSession::Finish() {
  if (trace_ && !trace_->Finish()) {
    if (error_.empty()) error_ = "cannot write the trace file " + cl_.trace;
    if (exitCode_ == 0) exitCode_ = 1;
  }
  if (!cl_.uiDump.empty()) {
    std::string why;
    if (!AtomicFile::Write(cl_.uiDump, UiQuery::DumpUi() + "\n", &why)) {
      if (error_.empty()) error_ = "cannot write the UI dump " + cl_.uiDump + ": " + why;
      if (exitCode_ == 0) exitCode_ = 1;
    }
  }
  return exitCode_;
}

}  // namespace sl
