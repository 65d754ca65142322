// The tower's drag that lays a road, and the bookkeeping of its roads:
// finding a road by its target, aiming and linking a new road, removal.
#include "app/Common.h"
#include "battle/BattleEvents.h"
#include "battle/BattleServices.h"
#include "battle/GameCtrl.h"
#include "battle/ItemConfig.h"
#include "battle/ItemRoad.h"
#include "battle/TowerRules.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/GameTools.h"

namespace sl {

namespace {
constexpr int kTowersAndBlocks = (1 << TowerRules::kTowerLayer) | (1 << TowerRules::kBlockLayer);  // 1152
constexpr long long kBuzzMs = 20;

bool PointerRay(Vector2 screen, RaycastHit& hit) {
  Camera* cam = Camera::main();
  return cam && Physics::Raycast(cam->ScreenPointToRay(screen), hit);
}

bool Running() { return GameCtrl::Instance()->GameState == GameState::GameRunning; }
}  // namespace

// Lookups -------------------------------------------------------------------------

int ItemConfig::GetRoadIndex(int instanceId) const {
  // Entries whose road object is gone are skipped, and -1 stands for no road to that tower.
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
  // SetRoadTarget calls this on the opposing tower, so that its older road is halved and linked
  // back to the new one. Without such a road there is nothing to do.
  ItemRoad* road = GetItemRoad(instanceId);
  if (!road) return;
  road->halfRoad = halfRoad;
  road->UpdateRoadLength(Common::Half);
}

void ItemConfig::DisposeRoadLine(int instanceId) {
  int i = GetRoadIndex(instanceId);
  if (i < 0) return;
  if (ItemRoad* r = roadList[static_cast<std::size_t>(i)].Get()) r->Dispose();
  roadList.erase(roadList.begin() + i);
  SendTowerDataMessage();
}

void ItemConfig::DisposeRoad() {
  // Concerns the road still in progress; once OnPointerUp has cleared itemRoad, an accepted road
  // is out of its reach.
  if (ItemRoad* r = itemRoad.Get()) r->Dispose();
  itemRoad.Reset();
}

void ItemConfig::SetRoadTarget(ItemConfig* targetItem) {
  ItemRoad* road = itemRoad.Get();
  if (!road || !targetItem) return;
  targetPos = targetItem->TransPos();
  road->UpdatePoint(targetPos);
  // Without a road coming back from the target, the new one is not halved and no linking is
  // needed.
  if (targetItem->GetRoadIndex(InstanceID()) == -1) return;
  if (targetItem->ItemType() == ItemType()) {
    // Allies do not feed each other both ways: the newer road wins.
    targetItem->DisposeRoadLine(InstanceID());
  } else {
    // Opposing roads meet in the middle, where their units collide.
    road->halfRoad = targetItem->GetItemRoad(InstanceID());
    // Both roads end up at Half and point at each other through halfRoad.
    road->UpdateRoadLength(Common::Half);
    targetItem->UpdateLine(InstanceID(), road);
  }
}

// The player's drag -------------------------------------------------------------

bool ItemConfig::CanLayRoad() const {
  // Blue is the player's colour, so a press on another tower lays nothing; arrow towers shoot
  // instead of holding roads.
  return RoadNum() < RoadLimit && Running() && ItemType() == TowerRules::kBlue &&
         AttackType() != TowerRules::kArrowTower;
}

void ItemConfig::AimRoadAtPointer() {
  RaycastHit hit;
  if (!PointerRay(Input::mousePosition(), hit)) return;
  // Takes x and z from the point hit and a fixed height, so the road's end stays level whatever
  // the pointer is over.
  if (ItemRoad* road = itemRoad.Get()) road->UpdatePoint({hit.point.x, Common::LineHeight, hit.point.z});
}

void ItemConfig::OnPointerDown(PointerEventData&) {
  // Set before the checks, so it is true for any tower pressed, also one that may not lay a road.
  IsDragging = true;
  BattleServices::Vibrate(kBuzzMs);
  if (!CanLayRoad()) return;
  // Gives the manager the starting index now; on release it needs that index to find the dragged
  // tower.
  mouseCallBack(ItemIndex, 0);
  GameObject* go = GameTools::ResourceLoad("Prefabs/Road_001", transform());
  ItemRoad* road = go ? go->GetComponent<ItemRoad>() : nullptr;
  if (!road) return;
  itemRoad = road;
  road->InitRoad(ItemType(), AttackType());
  // Aim now, then again at the end of every frame while the pointer is held.
  AimRoadAtPointer();
  if (dragRoutine_) Engine::StopRoutine(dragRoutine_);
  dragRoutine_ = Engine::StartEndOfFrameRoutine(this, [this] {
    // Clearing the id before ending keeps a later StopRoutine from being called for a finished
    // routine.
    if (!Input::GetMouseButton(0)) {
      dragRoutine_ = 0;
      return false;
    }
    AimRoadAtPointer();
    return true;
  });
}

ItemConfig* ItemConfig::TowerUnderPointer(Vector2 screen) const {
  RaycastHit hit;
  if (!PointerRay(screen, hit)) return nullptr;
  GameObject* go = hit.gameObject();
  return go ? go->GetComponent<ItemConfig>() : nullptr;
}

bool ItemConfig::InLineOfSight(const ItemConfig& target) const {
  RaycastHit hit;
  if (!Physics::Linecast(TransPos(), target.TransPos(), hit, kTowersAndBlocks)) return false;
  return hit.gameObject() == target.gameObject();
}

void ItemConfig::OnPointerUp(PointerEventData& e) {
  IsDragging = false;
  BattleServices::Vibrate(kBuzzMs);
  ItemRoad* road = itemRoad.Get();
  // Tested again because things may have changed during the drag: the tower was captured or lost a
  // level, or the battle ended. The colour test refuses a road begun under a former owner.
  bool accepted = RoadNum() < RoadLimit && Running() && road && road->playerColor == ItemType() &&
                  ItemType() == TowerRules::kBlue && AttackType() != TowerRules::kArrowTower;
  ItemConfig* target = accepted ? TowerUnderPointer(e.position) : nullptr;
  // Rejects a second road to the same target and one whose line is blocked; a null target stops
  // the test first.
  accepted = target && !IsExistLine(target->InstanceID()) && InLineOfSight(*target);
  if (!accepted) {
    DisposeRoad();
    return;
  }
  road->ItemInstanceID = target->InstanceID();
  road->AllyState = target->ItemType() == ItemType();
  roadList.emplace_back(road);
  SendTowerDataMessage();
  SL_BATTLE_EVENT(OnRoadAccepted(*this, *road));
  // Leads through the manager to SetRoadTarget, which works on itemRoad, so itemRoad may be
  // cleared only after this call.
  mouseCallBack(target->ItemIndex, 1);
  itemRoad.Reset();
}

}  // namespace sl
