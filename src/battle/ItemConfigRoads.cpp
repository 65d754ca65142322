// The tower's drag that lays a road, and the bookkeeping of its roads:
// finding a road by its target, aiming and linking a new road, removal.
#include "app/Common.h"
#include "app/GameTools.h"
#include "battle/BattleEvents.h"
#include "battle/BattleServices.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemRoad.h"
#include "battle/TowerRules.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sl {

namespace {
constexpr long long kBuzzMs = 20;

// Without a main camera this returns false and leaves hit untouched.
bool PointerRay(Vector2 screen, RaycastHit& hit) {
  Camera* cam = Camera::main();
  return cam && Physics::Raycast(cam->ScreenPointToRay(screen), hit);
}

bool Running() { return GameCtrl::Instance()->GameState == GameState::GameRunning; }
}  // namespace

// Lookups -------------------------------------------------------------------------

int ItemConfig::GetRoadIndex(int instanceId) const {
  // Matches on the target's instance id, not the road's own; entries whose road is gone are
  // skipped.
  for (std::size_t i = 0; i < roadList.size(); ++i)
    if (ItemRoad* r = roadList[i].Get(); r && r->ItemInstanceID == instanceId) return static_cast<int>(i);
  return -1;
}

ItemRoad* ItemConfig::GetItemRoad(int instanceId) const {
  int i = GetRoadIndex(instanceId);
  return i < 0 ? nullptr : roadList[static_cast<std::size_t>(i)].Get();
}

void ItemConfig::InitMouseCallBack(int index, IntTwoCallBack _callBack) {
  mouseCallBack = std::move(_callBack);
  ItemIndex = index;
}

// Links and removal -----------------------------------------------------------

void ItemConfig::UpdateLine(int instanceId, ItemRoad* halfRoad) {
  // The other side's half of linking two opposing roads; does nothing if this tower has no road to
  // that target.
  ItemRoad* road = GetItemRoad(instanceId);
  if (!road) return;
  road->halfRoad = halfRoad;
  road->UpdateRoadLength(Common::Half);
}

void ItemConfig::DisposeRoadLine(int instanceId) {
  int i = GetRoadIndex(instanceId);
  if (i < 0) return;
  if (ItemRoad* r = roadList[static_cast<std::size_t>(i)].Get()) r->Dispose();
  // Erased at once, so RoadNum drops and the message that follows already reports the freed place.
  // Later roads move down one index.
  roadList.erase(roadList.begin() + i);
  SendTowerDataMessage();
}

// Touches only the road in progress; accepted roads live in roadList.
void ItemConfig::DisposeRoad() {
  if (ItemRoad* r = itemRoad.Get()) r->Dispose();
  itemRoad.Reset();
}

// Runs from the accepted-drag callback and needs itemRoad still set. Without a road coming back
// from the target, the new road simply ends at the target's position.
void ItemConfig::SetRoadTarget(ItemConfig* targetItem) {
  ItemRoad* road = itemRoad.Get();
  if (!road || !targetItem) return;
  targetPos = targetItem->TransPos();
  road->UpdatePoint(targetPos);
  if (targetItem->GetRoadIndex(InstanceID()) == -1) return;
  if (targetItem->ItemType() == ItemType()) {
    // Allies do not feed each other both ways: the newer road wins.
    targetItem->DisposeRoadLine(InstanceID());
  } else {
    // Opposing roads meet in the middle, where their units collide.
    road->halfRoad = targetItem->GetItemRoad(InstanceID());
    // Both roads must be halved and point at each other, hence the matching UpdateLine call on the
    // target.
    road->UpdateRoadLength(Common::Half);
    targetItem->UpdateLine(InstanceID(), road);
  }
}

// The player's drag -------------------------------------------------------------

bool ItemConfig::CanLayRoad() const {
  // The road in progress is not in roadList and does not count: at level 2 a tower with one
  // accepted road may lay another, with two it may not.
  return RoadNum() < RoadLimit && Running() && ItemType() == TowerRules::kBlue && TowerRules::LaysRoads(AttackType());
}

void ItemConfig::AimRoadAt(Vector2 screen) {
  ItemRoad* road = itemRoad.Get();
  RaycastHit hit;
  // When the ray hits nothing, the road keeps its last aim.
  if (!road || !PointerRay(screen, hit)) return;
  road->UpdatePoint({hit.point.x, Common::LineHeight, hit.point.z});
}

void ItemConfig::OnPointerDown(PointerEventData& e) {
  IsDragging = true;
  BattleServices::Vibrate(kBuzzMs);
  if (!CanLayRoad()) return;
  // Records this tower as the drag's origin, which the manager needs when the release is reported.
  mouseCallBack(ItemIndex, kDragBegan);
  GameObject* go = GameTools::ResourceLoad("Prefabs/Road_001", transform());
  ItemRoad* road = go ? go->GetComponent<ItemRoad>() : nullptr;
  if (!road) return;
  itemRoad = road;
  road->InitRoad(ItemType(), AttackType());
  AimRoadAt(e.position);
}

// The pointer's drag events follow the held pointer: the road in progress
// points at what is under it.
void ItemConfig::OnDrag(PointerEventData& e) { AimRoadAt(e.position); }

ItemConfig* ItemConfig::TowerUnderPointer(Vector2 screen) const {
  RaycastHit hit;
  if (!PointerRay(screen, hit)) return nullptr;
  GameObject* go = hit.gameObject();
  return go ? go->GetComponent<ItemConfig>() : nullptr;
}

void ItemConfig::OnPointerUp(PointerEventData& e) {
  IsDragging = false;
  BattleServices::Vibrate(kBuzzMs);
  ItemRoad* road = itemRoad.Get();
  // Tested again on release, because the tower's owner, its level or the game state can change
  // while the pointer is held. A road whose colour no longer matches the tower is dropped.
  bool accepted = CanLayRoad() && road && road->playerColor == ItemType();
  ItemConfig* target = accepted ? TowerUnderPointer(e.position) : nullptr;
  accepted = target && TowerRules::AcceptsRoad(*this, *target);
  if (!accepted) {
    DisposeRoad();
    return;
  }
  // The id must be set before later lookups, since GetRoadIndex finds the road by it.
  road->ItemInstanceID = target->InstanceID();
  road->AllyState = target->ItemType() == ItemType();
  roadList.emplace_back(road);
  SendTowerDataMessage();
  SL_BATTLE_EVENT(OnRoadAccepted(*this, *road));
  // The manager answers by calling SetRoadTarget on the origin, which reads itemRoad, so the
  // handle is reset only afterwards. The reset disposes nothing; roadList still holds the road.
  mouseCallBack(target->ItemIndex, kDragAccepted);
  itemRoad.Reset();
}

}  // namespace sl
