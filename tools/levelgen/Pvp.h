// PVP layouts: one sector of towers drawn once and set down at every side's
// home, turned to face the middle, so that each side starts with the same.
#pragma once

#include <optional>
#include <string>

#include "FieldCheck.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

std::optional<LevelConfig> MakePvpLayout(const Rules& rules, const PvpLayoutRule& layout, TemplateShapes& shapes,
                                         const BattlefieldView* view, std::string& error);

}  // namespace sl::levelgen
