/*
 * Finds towers and their screen positions through the game's singletons, so the hosts only supply
 * clock, frames and gestures.
 */
#include "sim/BattleView.h"

#include "app/Common.h"
#include "battle/ItemConfig.h"
#include "battle/ItemConfigManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace sl {

namespace {
constexpr float kTowerPressHeight = 2.5f;  // the middle of a tower's body
}  // namespace

std::vector<ItemConfig*> BattleView::Towers() const { return ItemConfigManager::Instance()->Items(); }

// Null for an index out of range, and for an empty slot.
ItemConfig* BattleView::Tower(int index) const {
  auto towers = Towers();
  return index >= 0 && index < static_cast<int>(towers.size()) ? towers[static_cast<std::size_t>(index)] : nullptr;
}

Vector2 BattleView::ScreenPoint(Vector3 world) const {
  Camera* cam = Common::GameCamera();
  if (!cam) return {};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Vector2 BattleView::TowerPoint(int index) const {
  ItemConfig* t = Tower(index);
  if (!t) return {};
  // Offset along the tower's own up axis, so the point follows a tilted tower.
  return ScreenPoint(t->TransPos() + t->transform()->up() * kTowerPressHeight);
}

}  // namespace sl
