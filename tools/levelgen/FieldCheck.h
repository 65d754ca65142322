// A layout's ground plan: the footprints of its towers and obstacles, who
// sees whom along the ground, and everything that makes a layout unfit to
// ship (overlaps, off the playable area or the screen, towers out of reach).
#pragma once

#include <string>
#include <vector>

#include "Footprint.h"
#include "Rules.h"
#include "battle/LevelConfig.h"

namespace sl::levelgen {

enum class Sight { Clear, Blocked, Unsure };

class FieldPlan {
 public:
  // False with `error` when a template is missing or has no collider.
  bool Build(const LevelConfig& layout, TemplateShapes& shapes, std::string& error);

  const std::vector<GroundBox>& Towers() const { return towers_; }
  const std::vector<GroundBox>& Blocks() const { return blocks_; }

  // Whether towers i and j see each other: the ground line between their
  // centres meets no other footprint. Within `margin` of one it is unsure.
  Sight Between(std::size_t i, std::size_t j, float margin) const;
  // Whether every tower can be reached from a blue one through clear lines
  // (each capture opens the lines of the captured tower).
  bool AllReachable(float margin) const;
  // Pairs whose line of sight passes an obstacle too closely to call.
  int GrazedLines(float margin) const;

 private:
  bool Crosses(Vector2 a, Vector2 b, std::size_t skipA, std::size_t skipB, float grow, bool towers = true) const;

  const LevelConfig* layout_ = nullptr;
  std::vector<GroundBox> towers_, blocks_;
};

// Everything wrong with a layout, one short sentence each; empty when it
// can ship. `view` may be null (no screen check).
std::vector<std::string> LayoutProblems(const LevelConfig& layout, const FieldRules& rules,
                                        TemplateShapes& shapes, const BattlefieldView* view);

// The problems of shipped layouts, each led by the layout's name: "level 22:
// tower 0 stands under the HUD's BoostBtn at 1080 × 1920".
std::vector<std::string> AssetProblems(const std::vector<LevelConfig>& layouts, const FieldRules& rules,
                                       TemplateShapes& shapes, const BattlefieldView* view);

}  // namespace sl::levelgen
