/*
 * Answers line of sight with one physics linecast and builds the road test on it, with the cheap
 * identity and existing-road checks placed before the cast.
 */
#include "battle/TowerRules.h"

#include "battle/ItemConfig.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace sl::TowerRules {

bool Sees(const ItemConfig& from, const ItemConfig& to) {
  RaycastHit hit;
  // Hitting nothing counts as not seen.
  if (!Physics::Linecast(from.TransPos(), to.TransPos(), hit, kTowersAndBlocks)) return false;
  return hit.gameObject() == to.gameObject();
}

bool AcceptsRoad(const ItemConfig& from, const ItemConfig& to) {
  return &from != &to && !from.IsExistLine(to.InstanceID()) && Sees(from, to);
}

}  // namespace sl::TowerRules
