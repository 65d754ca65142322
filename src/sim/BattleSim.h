// One battle run headless from start to result: what siegeline-sim does,
// callable from tests and benchmarks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/LevelConfig.h"
#include "sim/SimScript.h"
#include "platform/serial/Json.h"

namespace sl {

class BattleHost;

struct SimConfig {
  enum class Source { Level, Pvp, Layout };
  Source source = Source::Level;
  int level = 1;            // --level
  int pvpKey = 1;           // --pvp
  std::string layoutFile;   // --layout
  std::uint64_t seed = 1;
  float seconds = 300.0f;   // game-time limit
  std::string bot;          // --bot; with neither bot nor script the blue side idles
  std::string scriptFile;   // --script
  std::string traceFile;    // --trace
  std::string dataDir;      // --data-dir; empty: a fresh folder for the run
  float frameSeconds = 1.0f / 90.0f;
};

struct SimOutcome {
  std::string result;  // "win", "lose" or "timeout"
  float seconds = 0;   // game time from the start to the decision (or the limit)
  Json towers;         // as the battlefield stood then
  Json ToJson() const;
};

class BattleSim {
 public:
  explicit BattleSim(SimConfig config) : config_(std::move(config)) {}

  // Reads the layout and script files; false with Error() when one is bad.
  bool Load();
  // Plays the battle; none with Error() when it cannot be played (no such
  // level, a script naming a tower the layout lacks, an unwritable trace).
  std::optional<SimOutcome> Run();
  // Plays the battle on a host that may have played others before it, as
  // one run of the game plays battle after battle.
  std::optional<SimOutcome> RunOn(BattleHost& battle);
  const std::string& Error() const { return error_; }

 private:
  bool Fail(std::string message);

  SimConfig config_;
  std::optional<LevelConfig> layout_;
  std::optional<SimScript> script_;
  std::string error_;
};

}  // namespace sl
