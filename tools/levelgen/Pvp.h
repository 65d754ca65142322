// PVP layouts: one sector of towers drawn once and set down at every side's
// home, turned to face the middle, so that each side starts with the same.
#pragma once

#include <optional>
#include <string>

#include "FieldCheck.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

// From the draw `variant` (added to the layout's own).
std::optional<LevelConfig> MakePvpLayout(const Rules& rules, const PvpLayoutRule& layout, int variant, TemplateShapes& shapes,
                                         const BattlefieldView* view, std::string& error);

}  // namespace sl::levelgen
