#include "battle/ItemPlayer.h"

#include <algorithm>
#include <cstring>

#include "app/Common.h"
#include "app/Timer.h"
#include "battle/BattleEvents.h"
#include "battle/BattleLookup.h"
#include "battle/BattleServices.h"
#include "battle/GamePoolManager.h"
#include "battle/ItemConfig.h"
#include "battle/TowerRules.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(ItemPlayer);

float ItemPlayer::SpeedRate = 1.2f;
SL_ON_ENGINE_RESET([] { ItemPlayer::SpeedRate = 1.2f; });

namespace {
// The probe acts on towers and units only. Asking for those layers alone
// gives the same answers as asking for every layer but 6 (the scene) and
// leaves out the roads under and across every unit's path.
constexpr float kProbeRadius = 1.0f;
constexpr float kProbeDistance = 1.0f;
constexpr float kHeadOn = -0.9f;  // within about 26 degrees of straight at each other
constexpr float kDyingSeconds = 1.0f;

}  // namespace

void ItemPlayer::Awake() { BattleLookup::Add(gameObject(), this); }
void ItemPlayer::OnDestroy() { BattleLookup::Remove(gameObject()); }

void ItemPlayer::InitPlayer(int attackType, int itemType, Vector3 originPos, Vector3 direction,
                            PoolType playerPoolType) {
  attackType_ = attackType;
  itemType_ = itemType;
  poolType = playerPoolType;
  IsAlive = true;
  destroyState = false;
  dying_ = false;
  ++life_;
  passedTowers_.clear();
  if (attackType == TowerRules::kSoldier) {
    BloodValue_ = 1;
    attackValue = 1 + Common::AdditionalAttack;
  } else if (attackType == TowerRules::kTank) {
    BloodValue_ = 2;
    attackValue = 2 + Common::AdditionalAttack;
  }
  GameObject* go = gameObject();
  // The collider and animator sit on the unit's root: a pooled unit comes
  // back with the same ones. Renderers are looked for anew if something was
  // put under the unit or taken from it in the meantime.
  if (!partsFound_) {
    boxCollider = go->GetComponentInChildren<BoxCollider>(true);
    playerAnimator = go->GetComponentInChildren<Animator>(true);
    partsFound_ = true;
  }
  if (!meshRenderArrFrom_.Unchanged(*go)) {
    meshRenderArr.clear();
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) meshRenderArr.emplace_back(r);
    meshRenderArrFrom_.Take(*go);
  }
  if (!materialPropertyBlock) materialPropertyBlock.emplace();
  materialPropertyBlock->SetInt("_Index", itemType);
  for (const auto& r : meshRenderArr) r->SetPropertyBlock(*materialPropertyBlock);

  go->SetLayer(TowerRules::kUnitLayer);
  std::string_view tag = TowerRules::ColorTag(itemType);
  if (itemType != TowerRules::kGrey && !tag.empty()) {
    go->SetTag(tag);
    moveSpeed = itemType == TowerRules::kBlue ? Common::ItemSpeed * SpeedRate : Common::ItemSpeed;
  }
  go->SetActive(true);

  transform()->SetPosition(originPos);
  if (direction.SqrLength() > 0) transform()->SetForward(direction);
  moveDirection = direction.Length() > 1e-5f ? direction.Normalized() : Vector3::Zero();
  InstanceId_ = transform()->GetInstanceID();
  PlayAnimation("Run", SpeedRate);
  if (BoxCollider* c = boxCollider.Get()) c->SetEnabled(true);
}

void ItemPlayer::FixedUpdate() {
  if (!IsAlive) return;
  Transform* t = transform();
  t->SetPosition(t->position() + moveDirection * (Time::fixedDeltaTime() * moveSpeed));
  CheckAhead();
  // Comes last so that it also covers a position CheckAhead has changed, by passing the unit on
  // from a tower or by hiding it.
  Physics::SyncTransforms(t);
}

void ItemPlayer::CheckAhead() {
  Transform* t = transform();
  const Quaternion r = t->rotation();
  if (!probeAxesKnown_ || std::memcmp(&probeRotation_, &r, sizeof(Quaternion)) != 0) {
    probeRotation_ = r;
    probeForward_ = r * Vector3::Forward();
    probeUp_ = r * Vector3::Up();
    probeAxesKnown_ = true;
  }
  const Vector3 forward = probeForward_;
  // Units of the unit's own colour never count: the cast leaves them out.
  const int ownTag = gameObject()->tagIndex();
  Physics::SphereCastAll(t->position() + probeUp_ + forward, kProbeRadius, forward, kProbeDistance,
                         TowerRules::kTowersAndUnits, hits_, Physics::StartOverlaps::Omit,
                         {1 << TowerRules::kUnitLayer, ownTag});
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    const RaycastHit& hit = hits_[i];
    // What the probe already touches where it starts (the unit's own start
    // tower, units it touches) does not count: the cast leaves those out.
    if (hit.distance == 0) continue;
    GameObject* go = hit.gameObject();
    if (!go || go == gameObject()) continue;
    int layer = go->layer();
    if (layer == TowerRules::kUnitLayer) {
      if (go->tagIndex() == ownTag) continue;
      ItemPlayer* other = BattleLookup::UnitOf(go);
      if (!other || other == this) continue;
      if (Vector3::Dot(moveDirection, other->moveDirection) <= kHeadOn) {
        ReduceBlood(hit.transform->GetInstanceID());
        other->ReduceBlood(InstanceId_);
        return;
      }
    } else if (layer == TowerRules::kTowerLayer) {
      ItemConfig* tower = BattleLookup::TowerOf(go);
      if (!tower) continue;
      tower->UpdateBlood(attackValue, itemType_);
      if (tower->BloodValue() >= Common::MaxBlood && tower->RoadNum() >= 1 && PassesFirstTime(*tower)) {
        // A full tower passes the unit on along one of its roads.
        Vector3 dir = tower->RoadDirection();
        t->SetPosition(tower->TransPos());
        if (dir.SqrLength() > 0) t->SetForward(dir);
        moveDirection = dir;
      } else {
        Dispose();
      }
    }
  }
}

bool ItemPlayer::PassesFirstTime(const ItemConfig& tower) {
  int id = tower.InstanceID();
  if (std::find(passedTowers_.begin(), passedTowers_.end(), id) != passedTowers_.end()) return false;
  passedTowers_.push_back(id);
  return true;
}

void ItemPlayer::ReduceBlood(int _reduceId) {
  if (_reduceId == reduceInstanceID) return;  // never two hits in a row from one source
  reduceInstanceID = _reduceId;
  BloodValue_ -= 1;
  if (BloodValue_ > 0) return;
  if (BoxCollider* c = boxCollider.Get()) c->SetEnabled(false);
  moveDirection = Vector3::Zero();
  dying_ = true;
  PlayAnimation("Die", 1.0f);
  BattleServices::PlayAudio(attackType_ == TowerRules::kSoldier ? "Soldier_Die" : "Tank_Die");
  SL_BATTLE_EVENT(OnUnitKilled(*this));
  // Real time: a fallen unit is cleared even while the game's clock stands still.
  Handle<ItemPlayer> self(this);
  unsigned life = life_;
  Timer::Register(
      kDyingSeconds,
      [self, life] {
        if (ItemPlayer* p = self.Get(); p && p->life_ == life) p->Dispose();
      },
      nullptr, false, true);
}

void ItemPlayer::PlayAnimation(const std::string& aniName, float speed) {
  Animator* a = playerAnimator.Get();
  if (!a || !gameObject()->activeInHierarchy()) return;
  a->speed = speed;
  a->Play(aniName, 0, 0);
}

void ItemPlayer::Dispose() {
  if (destroyState) return;
  // Forgetting the last source lets it hit the unit again in its next life.
  reduceInstanceID = -1;
  if (BoxCollider* c = boxCollider.Get()) c->SetEnabled(true);
  IsAlive = false;
  dying_ = false;
  transform()->SetPosition(Common::HidePos);
  gameObject()->SetActive(false);
}

void ItemPlayer::DestroyPlayer() {
  // Set first, so that a later Dispose leaves the object alone. The pool is named by kind, not by
  // this unit.
  destroyState = true;
  GamePoolManager::Instance()->DestroyPool(poolType);
}

}  // namespace sl
