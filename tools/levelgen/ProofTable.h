// The proof that the layouts play: the simulator's outcomes for every
// layout (the reference bot, and an idle player on campaign levels) and the
// game's own for every campaign level at each phone size (home, start
// button, HUD, bot, result), turned into the table of docs/levels.md, with
// the checks the curve must pass.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/LevelConfig.h"

namespace sl::levelgen {

struct RunOutcome {
  std::string result;  // "win", "lose", "timeout"; empty when the run failed
  double seconds = 0;
};

struct LayoutRuns {
  RunOutcome bot;
  std::optional<RunOutcome> idle;
  // The game's run by screen size ("405x878"): "win" (the level advanced
  // and its gold was paid), "unpaid" (advanced without the gold), "lose",
  // "timeout" (the result screen never came).
  std::map<std::string, RunOutcome> game;
};

// One JSON line a layout: {"id": 7, "bot": <summary>, "idle": <summary>,
// "game": {"405x878": {"result": "win"}, ...}}, the summaries as
// siegeline-sim prints them (null when the run failed).
std::optional<std::map<int, LayoutRuns>> ReadRuns(const std::string& text, std::string& error);

struct ProofRules {
  int idleFrom = 3;         // from this level on an idle player must not win
  double jumpFactor = 2.0;  // no level over this times the median of the levels before it
  int jumpWindow = 20;      // that many levels before it
  int block = 20;           // levels per block whose medians must not fall
  bool pvpWins = true;      // the bot must win every PVP layout too
  bool curve = true;        // false for a sample of levels: no jump or block checks
  // Screen sizes ("405x878") every campaign level must be won at in the game.
  std::vector<std::string> gameSizes;
};

// Each broken rule, one sentence; empty when the proof passes. Levels or
// layouts without a run count as failures.
std::vector<std::string> ProofFailures(const std::vector<LevelConfig>& levels, const std::vector<LevelConfig>& pvp,
                                       const std::map<int, LayoutRuns>& runs, const ProofRules& rules);

// The markdown page: what was checked, the outcome, and the table.
std::string ProofPage(const std::vector<LevelConfig>& levels, const std::vector<LevelConfig>& pvp,
                      const std::map<int, LayoutRuns>& runs, const std::vector<std::string>& failures,
                      const ProofRules& rules);

double Median(std::vector<double> values);

}  // namespace sl::levelgen
