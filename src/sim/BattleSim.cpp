/*
 * Load checks the inputs up front and keeps the parsed layout and script; Run then builds a host
 * and passes it to RunOn, which also accepts a host shared by several battles. RunOn lays out the
 * battlefield, attaches the player and the trace, and steps single frames until the game ends or
 * the time limit passes. Load must succeed first when the source is a layout file, since RunOn
 * dereferences layout_. Failures leave their text in error_.
 */
#include "sim/BattleSim.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "battle/GameCtrl.h"
#include "battle/LevelItemJson.h"
#include "sim/BattleHost.h"
#include "sim/BattleTrace.h"
#include "sim/PointerDriver.h"
#include "sim/RunFolder.h"
#include "sim/SimPlayer.h"

namespace sl {

namespace {
constexpr float kResultWait = 10.0f;  // game seconds for the result message after the decision

// None when the file cannot be opened; an empty file gives an empty string, left for the parser to
// judge.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Two decimals, so 12.346 gives 12.35; rounding in double keeps float noise out of the JSON.
double Rounded(float t) { return std::round(static_cast<double>(t) * 100.0) / 100.0; }
}  // namespace

Json SimOutcome::ToJson() const { return Json{{"result", result}, {"seconds", Rounded(seconds)}, {"towers", towers}}; }

// Returns false so that bool callers can return it directly; the optional ones drop it with a
// comma and return nullopt.
bool BattleSim::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool BattleSim::Load() {
  if (config_.source == SimConfig::Source::Layout) {
    auto text = ReadFile(config_.layoutFile);
    if (!text) return Fail("cannot read the layout file " + config_.layoutFile);
    JsonParseResult parsed = ParseJson(*text, config_.layoutFile);
    if (!parsed.value) return Fail(config_.layoutFile + ": " + parsed.error);
    LevelConfig layout;
    std::string error;
    if (!ReadLevelConfig(*parsed.value, layout, error)) return Fail(config_.layoutFile + ": " + error);
    layout_ = std::move(layout);
  }
  if (!config_.scriptFile.empty()) {
    auto text = ReadFile(config_.scriptFile);
    if (!text) return Fail("cannot read the script file " + config_.scriptFile);
    std::string error;
    script_ = SimScript::Parse(*text, error);
    if (!script_) return Fail(config_.scriptFile + ": " + error);
  }
  // Only the name is checked here and this bot is thrown away: RunOn makes a new one, so no bot
  // state carries over between battles.
  if (!config_.bot.empty() && !MakeBot(config_.bot)) return Fail("unknown bot " + config_.bot);
  return true;
}

std::optional<SimOutcome> BattleSim::Run() {
  // Declared before the host, so the folder object outlives the host that uses it.
  std::optional<RunFolder> folder;
  std::string dataDir = config_.dataDir;
  if (dataDir.empty()) dataDir = folder.emplace().Str();
  BattleHost battle({.dataDir = dataDir, .seed = config_.seed, .frameSeconds = config_.frameSeconds});
  if (!battle.Ready()) return Fail(battle.Error()), std::nullopt;
  return RunOn(battle);
}

std::optional<SimOutcome> BattleSim::RunOn(BattleHost& battle) {

  switch (config_.source) {
    case SimConfig::Source::Level: battle.PrepareLevel(config_.level); break;
    case SimConfig::Source::Pvp: battle.PreparePvp(config_.pvpKey); break;
    case SimConfig::Source::Layout:
      // A LeveleID of 3005 gives 3005 / 1000 = 3 opponents; below 1000 the key is -1, the same one
      // PrepareLevel passes for a campaign battle.
      battle.PrepareLayout(*layout_, layout_->LeveleID >= 1000 ? layout_->LeveleID / 1000 : -1);
      break;
  }
  int towers = static_cast<int>(battle.Towers().size());
  if (towers == 0 && config_.source == SimConfig::Source::Level)
    return Fail("there is no layout for level " + std::to_string(config_.level)), std::nullopt;
  if (towers == 0 && config_.source == SimConfig::Source::Pvp)
    return Fail("there is no PVP layout for " + std::to_string(config_.pvpKey) + " opponents"), std::nullopt;
  // Tower indices start at 0, so with 5 towers a script naming tower 5 is refused. This comes
  // before the trace file is opened, so a refused run does not truncate an older trace.
  if (script_ && script_->MaxTower() >= towers)
    return Fail("the script names tower " + std::to_string(script_->MaxTower()) + " but the battlefield has " +
                std::to_string(towers)),
           std::nullopt;

  std::unique_ptr<SimPlayer> player;
  if (script_) player = std::make_unique<ScriptPlayer>(*script_);
  // A bot replaces the script when both are set.
  if (!config_.bot.empty()) player = MakeBot(config_.bot);

  std::ofstream traceFile;
  std::unique_ptr<BattleTrace> trace;
  if (!config_.traceFile.empty()) {
    traceFile.open(config_.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) return Fail("cannot write the trace file " + config_.traceFile), std::nullopt;
    // The trace keeps a reference to traceFile, which is declared first and so destroyed last. It
    // is attached before Start to hear events from the start on.
    trace = std::make_unique<BattleTrace>(traceFile);
  }

  PointerDriver pointer(battle);
  HeadlessHost& host = battle.host();
  battle.Start();
  SimOutcome outcome;
  bool decided = false;
  while (battle.BattleTime() < config_.seconds) {
    // The player's hand moves from the battle's first frame on, as after
    // the start button in the game.
    if (player && !pointer.Busy() && battle.BattleTime() > 0) player->Act(battle, pointer);
    host.RunFrames(1);
    if (GameCtrl::Instance()->GameState == GameState::GameEnd) {
      decided = true;
      break;
    }
    if (trace) trace->AfterFrame();
  }
  // The last frame can overshoot the limit: 300.01 is reported as 300.
  outcome.seconds = std::min(battle.BattleTime(), config_.seconds);
  // Taken before the wait for the result below, whose extra frames could still change the towers;
  // the trace stops here for the same reason.
  outcome.towers = BattleTrace::Towers();
  if (trace) trace->Stop();
  // Also stays "timeout" when the game ended but no result message came within the wait.
  outcome.result = "timeout";
  if (decided) {
    // The result arrives after the referee's wait and the advertisement.
    host.RunUntil([&] { return battle.Watch().Outcome() != BattleWatch::Result::None; },
                  static_cast<int>(kResultWait / config_.frameSeconds));
    BattleWatch::Result r = battle.Watch().Outcome();
    if (r != BattleWatch::Result::None) outcome.result = r == BattleWatch::Result::Win ? "win" : "lose";
  }
  if (trace) {
    trace->Finish(outcome.result, outcome.towers);
    // Stream errors persist, so this one check after Finish's flush also catches writes that
    // failed during the battle.
    if (!traceFile) return Fail("cannot write the trace file " + config_.traceFile), std::nullopt;
  }
  return outcome;
}

}  // namespace sl
