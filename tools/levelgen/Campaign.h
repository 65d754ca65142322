// Campaign layouts from the rules' curve: what a level holds (its plan) and
// where it all stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FieldCheck.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

// What the curve asks of one level.
struct LevelPlan {
  int level = 0, scene = 1;
  int player = 1, neutral = 0, arrows = 0, tanks = 0, obstacles = 0;
  std::vector<int> colours;      // the enemy colours, in order of joining
  std::vector<int> enemyCounts;  // towers per enemy colour
  double playerBlood = 0, enemyBlood = 0, neutralBlood = 0;
  int Towers() const;
};

LevelPlan PlanLevel(const Rules& rules, int level);

// A layout for the level that passes every check, from the draw `variant`
// of the rules' seed; none with `error` when that draw gives none.
std::optional<LevelConfig> MakeCampaignLevel(const Rules& rules, int level, int variant, TemplateShapes& shapes,
                                             const BattlefieldView* view, std::string& error);

}  // namespace sl::levelgen
