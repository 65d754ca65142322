// Every layout the rules describe: the campaign's levels and the PVP
// layouts. Pinned ones are taken as they are (after the same checks); the
// others are drawn, and with a playtester the draw kept for each is one the
// bot wins (and an idle player does not), closest to the curve's time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FieldCheck.h"
#include "Playtest.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

struct Chosen {
  int id = 0;
  int variant = 0;
  bool pinned = false;
  std::optional<Verdict> verdict;  // of the kept draw, when playtested
};

struct Generated {
  std::vector<LevelConfig> levels;  // 1..N in order
  std::vector<LevelConfig> pvp;     // by id
  std::vector<Chosen> chosen;       // one per layout, campaign first
};

// None with `error` when a layout cannot be made, a pinned one fails its
// checks, or (playtesting) no draw of a layout plays. `progress` hears a
// line now and then.
std::optional<Generated> GenerateAll(const Rules& rules, TemplateShapes& shapes, const BattlefieldView* view,
                                     Playtester* playtester, const std::function<void(const std::string&)>& progress,
                                     std::string& error);

}  // namespace sl::levelgen
