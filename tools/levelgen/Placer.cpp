/*
 * Every test in TryTower and TryBlock runs before anything is stored, so a refused piece leaves
 * the layout as it was. An accepted piece goes into layout_ and its ground box into towers_ or
 * blocks_; later pieces are measured against those boxes. The result therefore depends on the
 * order in which pieces are tried.
 */
#include "Placer.h"

#include <cmath>

namespace sl::levelgen {

Vector3 Placer::Snap(Vector2 xz) const {
  float g = rules_->grid > 0 ? rules_->grid : 0.5f;
  // With a grid of 0.5, 7.3 becomes 14.6 steps, rounds to 15 and gives 7.5.
  auto snap = [g](float v) {
    float s = std::round(v / g) * g;
    return s == 0 ? 0.0f : s;  // no -0 in the assets
  };
  return {snap(xz.x), 0, snap(xz.y)};
}

bool Placer::Shows(const std::string& prefab, Vector3 pos, float yaw, bool readout) const {
  // Without a view, the screen test passes for any piece.
  if (!view_) return true;
  std::string error;
  const ColliderShape* s = shapes_->Get(prefab, error);
  if (!s) return false;
  Vector3 centre = pos + Quaternion::Euler({0, yaw, 0}) * s->center;
  return view_->BoxShows(centre, s->size, yaw) && (!readout || view_->ReadoutShows(pos));
}

bool Placer::TryTower(const LevelItem& item) {
  Vector3 p = item.ItemPos;
  if (p.x < rules_->towers.lo.x || p.x > rules_->towers.hi.x || p.z < rules_->towers.lo.y || p.z > rules_->towers.hi.y)
    return false;
  std::string error;
  auto box = shapes_->Footprint(item.ItemPrefabName, p, item.ItemAngle, error);
  if (!box || !Inside(*box, rules_->blocks.lo, rules_->blocks.hi)) return false;
  for (const LevelItem& other : layout_.ItemArr)
    if (Vector3::Distance(other.ItemPos, p) < rules_->towerSpacing) return false;
  // Each box takes half the gap, so together they keep the whole of it; against a block below, one
  // box takes all of blockGap.
  for (const GroundBox& t : towers_)
    if (Overlap(t.Grown(rules_->towerGap * 0.5f), box->Grown(rules_->towerGap * 0.5f))) return false;
  for (const GroundBox& b : blocks_)
    if (Overlap(b, box->Grown(rules_->blockGap))) return false;
  if (!Shows(item.ItemPrefabName, p, item.ItemAngle.y, true)) return false;
  layout_.ItemArr.push_back(item);
  towers_.push_back(*box);
  return true;
}

bool Placer::TryBlock(const LevelBlock& block) {
  std::string error;
  auto box = shapes_->Footprint(block.ItemPrefabName, block.ItemPos, block.ItemAngle, error);
  if (!box || !Inside(*box, rules_->blocks.lo, rules_->blocks.hi)) return false;
  for (const GroundBox& t : towers_)
    if (Overlap(t.Grown(rules_->blockGap), *box)) return false;
  for (const GroundBox& b : blocks_)
    if (Overlap(b.Grown(rules_->blockGap * 0.5f), box->Grown(rules_->blockGap * 0.5f))) return false;
  if (!Shows(block.ItemPrefabName, block.ItemPos, block.ItemAngle.y, false)) return false;
  layout_.BlockArr.push_back(block);
  blocks_.push_back(*box);
  return true;
}

}  // namespace sl::levelgen
