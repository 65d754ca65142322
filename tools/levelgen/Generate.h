// Every layout the rules describe: the campaign's levels and the PVP
// layouts, pinned ones taken as they are (after the same checks).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FieldCheck.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

struct Generated {
  std::vector<LevelConfig> levels;  // 1..N in order
  std::vector<LevelConfig> pvp;     // by id
  std::vector<int> pinned;          // ids taken from the pinned folder
};

// None with `error` when a layout cannot be made or a pinned one fails its checks.
std::optional<Generated> GenerateAll(const Rules& rules, TemplateShapes& shapes, const BattlefieldView* view,
                                     std::string& error);

}  // namespace sl::levelgen
