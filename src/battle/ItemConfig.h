// A tower: troop count and owner, the level its troops give (roads it may
// hold, the model shown, an arrow tower's range and rate), idle growth, the
// enemy's road decision, arrow fire, the player's drag that lays a road, and
// the bookkeeping of its outgoing roads. The game's names (blood = troops,
// ItemType = colour, ItemAttack = kind): docs/glossary.md.
#pragma once

#include <optional>
#include <vector>

#include "app/Multicast.h"
#include "battle/EffectPoolType.h"
#include "battle/LevelItem.h"
#include "battle/TowerData.h"
#include "platform/core/Math.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

class Collider;

class ItemRoad;
class ItemArrow;
class MeshRenderer;
class Transform;

class ItemConfig : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  // Read-only properties -------------------------------------------------
  int InstanceID() const;
  int BloodValue() const { return itemConfig.ItemBlood; }
  int ItemType() const { return itemConfig.ItemColor; }
  int AttackType() const { return itemConfig.ItemAttack; }
  Vector3 TransPos() const { return itemConfig.ItemPos; }
  int RoadNum() const { return static_cast<int>(roadList.size()); }
  // Where units passing through a full tower leave: the first road that
  // does not lead to an ally, else the first road.
  Vector3 RoadDirection() const;
  // The level (RoadLimit): how many roads the tower may hold.
  int Level() const { return RoadLimit; }
  const TowerData& LastTowerData() const { return towerData; }
  // The accepted outgoing roads, oldest first (entries of disposed roads stay
  // until the tower's next update drops them).
  std::vector<ItemRoad*> Roads() const;
  ItemRoad* RoadInProgress() const;

  int ItemIndex = -1;
  // The states mouseCallBack reports with a tower's index.
  static constexpr int kDragBegan = 0;     // the drag's origin
  static constexpr int kDragAccepted = 1;  // the target of an accepted road
  IntTwoCallBack mouseCallBack;            // (index, state)
  LevelItem itemConfig;          // the tower's own record; ItemBlood and ItemColor are live
  // True while the pointer that went down on a tower is held.
  static bool IsDragging;

  void InitColor();
  void SendTowerDataMessage();
  void OnUpdaten();
  void UpdateBlood(int attackValue, int colorType);
  void SetPos(Vector3 pos);
  Vector3 GetPos() const;
  void SetAngle(Vector3 angle);
  Vector3 GetAngle() const;
  void Destroy();

  // Roads --------------------------------------------------------------------
  void InitMouseCallBack(int index, IntTwoCallBack _callBack);
  bool IsExistLine(int instanceId) const { return GetRoadIndex(instanceId) != -1; }
  ItemRoad* GetItemRoad(int instanceId) const;
  void UpdateLine(int instanceId, ItemRoad* halfRoad);
  void DisposeRoadLine(int instanceId);
  void DisposeRoad();
  void SetRoadTarget(ItemConfig* targetItem);

  // Engine callbacks ----------------------------------------------------
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Deserialize(const TemplateFields& fields) override;

 private:
  void InitRoadLimit();
  void InitTag();
  void UpdateTowerRender();
  void EnsureAttackArea();
  void UpdateAttackArea();
  void ArrowUpdaten();
  void AutoAttack();
  void PlayTowerEffect();
  // The burst, the sound and the pop of a tower that has just changed hands.
  void PlayCaptureEffect();
  void ClearAllRoad();
  void DestroyAllRoad();
  void DestroyAllArrow();
  int GetRoadIndex(int instanceId) const;
  // Drag: aims the road in progress at the point under a screen point.
  void AimRoadAt(Vector2 screen);
  // Whether the player may lay a road from this tower now.
  bool CanLayRoad() const;
  ItemConfig* TowerUnderPointer(Vector2 screen) const;

  std::vector<Handle<ItemRoad>> roadList;
  std::vector<Handle<ItemArrow>> arrowList;
  std::optional<std::vector<Handle<MeshRenderer>>> meshRenderArr;
  std::optional<MaterialPropertyBlock> materialPropertyBlock;
  Handle<ItemRoad> itemRoad;  // the road in progress
  int RoadLimit = 1;
  float upgradInterval = 0;
  Vector3 targetPos;
  TowerData towerData;
  double startTime = -1;  // battle time (GameCtrl::BattleTime) of the last enemy decision
  Handle<Transform> attackAreaTrans;
  float attackTime = 4.0f;
  float attackArea = 1.0f;
  int lastRoadLimit = -1;
  EffectPoolType effectPoolType = EffectPoolType::None;
};

}  // namespace sl
