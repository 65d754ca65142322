/*
 * Turns a layout into ground rectangles, works out which towers see each other and gathers what is
 * wrong as sentences. LayoutProblems checks plain values first, then builds a FieldPlan, and only
 * with a complete plan goes on to spacing, screens and reach. Reach and grazing both rest on
 * Crosses, which tests one line against footprints grown or shrunk by a margin. AssetProblems
 * repeats this for a list of layouts.
 */
#include "FieldCheck.h"

#include <set>

namespace sl::levelgen {

bool FieldPlan::Build(const LevelConfig& layout, TemplateShapes& shapes, std::string& error) {
  // Only the address is kept, so the layout must outlive the sight checks. Its ItemArr must not
  // change meanwhile, as towers_[i] belongs to ItemArr[i].
  layout_ = &layout;
  towers_.clear();
  blocks_.clear();
  for (const LevelItem& t : layout.ItemArr) {
    auto box = shapes.Footprint(t.ItemPrefabName, t.ItemPos, t.ItemAngle, error);
    // A failure leaves the plan partly filled; use it only after Build has returned true.
    if (!box) return false;
    towers_.push_back(*box);
  }
  for (const LevelBlock& b : layout.BlockArr) {
    auto box = shapes.Footprint(b.ItemPrefabName, b.ItemPos, b.ItemAngle, error);
    if (!box) return false;
    blocks_.push_back(*box);
  }
  return true;
}

// skipA and skipB are tower indices and never spare an obstacle. A negative grow shrinks the
// footprints, and towers = false tests obstacles alone.
bool FieldPlan::Crosses(Vector2 a, Vector2 b, std::size_t skipA, std::size_t skipB, float grow, bool towers) const {
  for (std::size_t k = 0; towers && k < towers_.size(); ++k)
    if (k != skipA && k != skipB && SegmentCrosses(towers_[k].Grown(grow), a, b)) return true;
  for (const GroundBox& box : blocks_)
    if (SegmentCrosses(box.Grown(grow), a, b)) return true;
  return false;
}

Sight FieldPlan::Between(std::size_t i, std::size_t j, float margin) const {
  const Vector3 pa = layout_->ItemArr[i].ItemPos, pb = layout_->ItemArr[j].ItemPos;
  Vector2 a{pa.x, pa.z}, b{pb.x, pb.z};
  // The line starts inside the first tower and ends inside the second:
  // neither of them can cut it.
  if (!Crosses(a, b, i, j, margin)) return Sight::Clear;
  if (Crosses(a, b, i, j, -margin)) return Sight::Blocked;
  return Sight::Unsure;
}

// Flood fill from the towers of colour 0. Unsure lines do not carry it on, so reach never hangs on
// a close call. Without towers the answer is true; with towers but none of colour 0 it is false.
bool FieldPlan::AllReachable(float margin) const {
  std::size_t n = towers_.size();
  std::vector<bool> reached(n, false);
  std::vector<std::size_t> todo;
  for (std::size_t i = 0; i < n; ++i)
    if (layout_->ItemArr[i].ItemColor == 0) reached[i] = true, todo.push_back(i);
  while (!todo.empty()) {
    std::size_t i = todo.back();
    todo.pop_back();
    for (std::size_t j = 0; j < n; ++j)
      if (!reached[j] && Between(i, j, margin) == Sight::Clear) reached[j] = true, todo.push_back(j);
  }
  for (bool r : reached)
    if (!r) return false;
  return true;
}

// Counts each pair once, since j starts after i. Towers are left out of the test, so a line that
// grazes only a third tower is not counted here, though Between calls it Unsure.
int FieldPlan::GrazedLines(float margin) const {
  int count = 0;
  for (std::size_t i = 0; i < towers_.size(); ++i)
    for (std::size_t j = i + 1; j < towers_.size(); ++j) {
      Vector3 pa = layout_->ItemArr[i].ItemPos, pb = layout_->ItemArr[j].ItemPos;
      Vector2 a{pa.x, pa.z}, b{pb.x, pb.z};
      if (Crosses(a, b, i, j, margin, false) && !Crosses(a, b, i, j, -margin, false)) ++count;
    }
  return count;
}

std::vector<std::string> LayoutProblems(const LevelConfig& layout, const FieldRules& rules,
                                        TemplateShapes& shapes, const BattlefieldView* view) {
  std::vector<std::string> problems;
  auto add = [&](std::string p) { problems.push_back(std::move(p)); };
  if (layout.SceneID < 1 || layout.SceneID > 4) add("scene " + std::to_string(layout.SceneID) + " is not a scene");
  std::set<int> colours;
  for (std::size_t i = 0; i < layout.ItemArr.size(); ++i) {
    const LevelItem& t = layout.ItemArr[i];
    std::string name = "tower " + std::to_string(i);
    if (t.ItemBlood < 0 || t.ItemBlood > 64) add(name + " holds " + std::to_string(t.ItemBlood) + " troops");
    if (t.ItemColor < 0 || t.ItemColor > 4) add(name + " has no colour");
    if (t.ItemAttack != 0 && t.ItemAttack != 1 && t.ItemAttack != 3) add(name + " has no kind");
    if (t.ItemPos.y != 0) add(name + " does not stand on the ground");
    colours.insert(t.ItemColor);
  }
  if (!colours.count(0)) add("the player has no tower");
  // Colour 2 does not count as an enemy: {0, 2} is reported, while {0, 1} and {0, 2, 3} pass.
  if (colours.size() < 2 || (colours.size() == 2 && colours.count(2))) add("the player has no enemy");

  std::string error;
  FieldPlan plan;
  if (!plan.Build(layout, shapes, error)) {
    add(error);
    // Stop here: the checks below need every footprint and dereference the shapes of these same
    // prefab names.
    return problems;
  }
  // Footprints apart and on the playable ground.
  const auto& towers = plan.Towers();
  const auto& blocks = plan.Blocks();
  // Between two towers each box grows by half the gap, so with a towerGap of 2, parallel sides 1.5
  // apart overlap and are reported. Against an obstacle the tower alone takes the whole blockGap.
  for (std::size_t i = 0; i < towers.size(); ++i) {
    if (!Inside(towers[i], rules.blocks.lo, rules.blocks.hi)) add("tower " + std::to_string(i) + " leaves the field");
    for (std::size_t j = i + 1; j < towers.size(); ++j)
      if (Overlap(towers[i].Grown(rules.towerGap * 0.5f), towers[j].Grown(rules.towerGap * 0.5f)))
        add("towers " + std::to_string(i) + " and " + std::to_string(j) + " stand too close");
    for (std::size_t k = 0; k < blocks.size(); ++k)
      if (Overlap(towers[i].Grown(rules.blockGap), blocks[k]))
        add("tower " + std::to_string(i) + " and obstacle " + std::to_string(k) + " stand too close");
  }
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    if (!Inside(blocks[k], rules.blocks.lo, rules.blocks.hi)) add("obstacle " + std::to_string(k) + " leaves the field");
    for (std::size_t m = k + 1; m < blocks.size(); ++m)
      if (Overlap(blocks[k].Grown(rules.blockGap * 0.5f), blocks[m].Grown(rules.blockGap * 0.5f)))
        add("obstacles " + std::to_string(k) + " and " + std::to_string(m) + " stand too close");
  }
  // On every phone screen and clear of the HUD, read-outs included.
  if (view) {
    for (std::size_t i = 0; i < layout.ItemArr.size(); ++i) {
      const LevelItem& t = layout.ItemArr[i];
      const ColliderShape* s = shapes.Get(t.ItemPrefabName, error);
      // The collider's centre is in the template's own frame, so it is turned by the yaw before
      // the tower's position is added.
      Vector3 centre = t.ItemPos + Quaternion::Euler({0, t.ItemAngle.y, 0}) * s->center;
      std::string name = "tower " + std::to_string(i);
      if (std::string why = view->BoxProblem(centre, s->size, t.ItemAngle.y); !why.empty()) add(name + " " + why);
      if (std::string why = view->ReadoutProblem(t.ItemPos); !why.empty()) add("the read-out of " + name + " " + why);
    }
    for (std::size_t k = 0; k < layout.BlockArr.size(); ++k) {
      const LevelBlock& b = layout.BlockArr[k];
      const ColliderShape* s = shapes.Get(b.ItemPrefabName, error);
      Vector3 centre = b.ItemPos + Quaternion::Euler({0, b.ItemAngle.y, 0}) * s->center;
      if (std::string why = view->BoxProblem(centre, s->size, b.ItemAngle.y); !why.empty())
        add("obstacle " + std::to_string(k) + " " + why);
    }
  }
  if (!plan.AllReachable(rules.sightMargin)) add("some tower cannot be reached from the player's");
  // An obstacle either plainly hides a tower or plainly does not: the
  // player should see which.
  if (int grazed = plan.GrazedLines(rules.sightMargin))
    add(std::to_string(grazed) + " lines of sight graze an obstacle");
  return problems;
}

std::vector<std::string> AssetProblems(const std::vector<LevelConfig>& layouts, const FieldRules& rules,
                                       TemplateShapes& shapes, const BattlefieldView* view) {
  std::vector<std::string> out;
  for (const LevelConfig& c : layouts) {
    // Ids from 1000 up are PVP layouts, so 1003 is led by "PVP layout 1003: " and 22 by "level 22:
    // ".
    std::string name = (c.LeveleID >= 1000 ? "PVP layout " : "level ") + std::to_string(c.LeveleID) + ": ";
    for (const std::string& p : LayoutProblems(c, rules, shapes, view)) out.push_back(name + p);
  }
  return out;
}

}  // namespace sl::levelgen
