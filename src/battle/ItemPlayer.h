// A unit: a soldier or a tank sent by a road. It walks straight on in the
// physics steps and tests what lies just ahead: a unit of another colour
// coming head-on costs each of them a hit point; a tower absorbs it, or lets
// it pass along one of its roads when the tower is full. Names of the
// battle (ItemPlayer is a unit, not the player): docs/glossary.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/PoolType.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SubtreeWatch.h"

namespace sl {

class Animator;
class ItemConfig;
class BoxCollider;
class Renderer;

class ItemPlayer : public Behaviour {
 public:
  bool IsAlive = true;  // false once disposed; its road's sweep collects it
  Vector3 moveDirection;
  // Speed factor of the player's units and the play speed of the run.
  static float SpeedRate;

  int AttackType() const { return attackType_; }
  int ItemType() const { return itemType_; }
  int InstanceId() const { return InstanceId_; }
  int BloodValue() const { return BloodValue_; }
  int AttackValue() const { return attackValue; }
  float MoveSpeed() const { return moveSpeed; }
  PoolType PoolKind() const { return poolType; }
  // Lost its last hit point and waits to be disposed.
  bool IsDying() const { return IsAlive && dying_; }
  // Counts the times the pool has sent this unit out (InitPlayer).
  unsigned Life() const { return life_; }

  void InitPlayer(int attackType, int itemType, Vector3 originPos, Vector3 direction, PoolType playerPoolType);
  void ReduceBlood(int _reduceId);
  void Dispose();
  void DestroyPlayer();

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void CheckAhead();
  // Whether the full friendly tower lets this unit through: the first time
  // only (the tower is noted); the second time it is absorbed.
  bool PassesFirstTime(const ItemConfig& tower);
  void PlayAnimation(const std::string& aniName, float speed);

  Handle<Animator> playerAnimator;
  int attackType_ = 0;
  int itemType_ = 0;
  int attackValue = 0;
  int InstanceId_ = -1;
  std::vector<Handle<Renderer>> meshRenderArr;
  SubtreeWatch meshRenderArrFrom_;  // the unit as meshRenderArr was found in it
  std::optional<MaterialPropertyBlock> materialPropertyBlock;
  int BloodValue_ = 0;
  Handle<BoxCollider> boxCollider;
  bool partsFound_ = false;  // boxCollider and playerAnimator are found
  int reduceInstanceID = -1;
  float moveSpeed = 1.0f;
  PoolType poolType = PoolType::None;
  bool destroyState = false;
  bool dying_ = false;
  // Counts the unit's lives in the pool, so a death timer of an earlier life
  // cannot park the unit after it was sent again.
  unsigned life_ = 0;
  // The full towers this unit has passed through in this life. It passes
  // each one once at most, so full towers whose roads form a ring cannot
  // keep it walking for ever.
  std::vector<int> passedTowers_;
  std::vector<RaycastHit> hits_;
  // The probe's directions for the rotation they were worked out from: a
  // walking unit seldom turns, and the same bits give the same directions.
  bool probeAxesKnown_ = false;
  Quaternion probeRotation_;
  Vector3 probeForward_, probeUp_;
};

}  // namespace sl
