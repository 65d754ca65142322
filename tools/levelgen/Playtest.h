// Playtests: candidate layouts played by the simulator's reference bot and
// by an idle player, many battles at once (one siegeline-sim process each).
// The generator keeps, for each level, a draw the bot wins and an idle
// player does not, closest to the curve's time to win.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProofTable.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

// One battle's outcome, and a layout's runs, as the proof table reads them.
using Battle = RunOutcome;

struct Verdict : LayoutRuns {  // idle: campaign levels from idleFrom on
  // The bot wins; an idle player, where asked, does not.
  bool Playable() const { return bot.result == "win" && (!idle || (!idle->result.empty() && idle->result != "win")); }
};

class Playtester {
 public:
  Playtester(std::filesystem::path sim, const PlaytestRules& rules, int jobs);
  ~Playtester();

  // Plays each layout (with an idle run too where `idle[i]`); in order.
  // False with `error` when the simulator cannot be started at all.
  bool Play(const std::vector<LevelConfig>& layouts, const std::vector<bool>& idle, std::vector<Verdict>& out,
            std::string& error);

 private:
  Battle Run(const std::filesystem::path& layout, bool bot, float seconds) const;

  std::filesystem::path sim_;
  PlaytestRules rules_;
  int jobs_;
  std::filesystem::path dir_;
  int batch_ = 0;
};

// How far a time is from the curve's: the factor between them, either way.
double Misfit(double seconds, double target);

}  // namespace sl::levelgen
