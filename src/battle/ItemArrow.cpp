/*
 * Flies a pooled arrow from Init until it strikes something, then parks it for the next shot. Each
 * physics step moves it, casts a sphere ahead of it and applies the hits. Dispose hides the arrow
 * at Common::HidePos, which is also what marks it free for GamePoolManager, so Init has to set
 * again all that Dispose switched off. IsAlive is the flag the steps here and the owning tower go
 * by.
 */
#include "battle/ItemArrow.h"

#include "app/Common.h"
#include "battle/BattleLookup.h"
#include "battle/BattleServices.h"
#include "battle/GamePoolManager.h"
#include "battle/ItemConfig.h"
#include "battle/ItemPlayer.h"
#include "battle/TowerRules.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(ItemArrow);

namespace {
// Only towers and units stop an arrow; asking for those layers alone gives
// the same answers as every layer but 6 and 9, for less work.
constexpr float kProbeRadius = 1.0f;
// The cast reaches one unit ahead of the arrow's new position, so an arrow can strike just before
// it arrives.
constexpr float kProbeDistance = 1.0f;

}  // namespace

Color ItemArrow::TrailColor(int itemType) {
  switch (itemType) {
    // Green, grey, red and yellow for 1 to 4; any other value gives blue.
    case 1: return {0, 1, 0, 1};
    case 2: return {0.5f, 0.5f, 0.5f, 1};
    case 3: return {1, 0, 0, 1};
    case 4: return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    default: return {0, 0, 1, 1};
  }
}

void ItemArrow::Init(int itemType, Vector3 startPos, Vector3 direction, int towerId) {
  itemType_ = itemType;
  IsAlive = true;
  towerInstanceId = towerId;
  gameObject()->SetActive(true);
  transform()->SetPosition(startPos);
  // A direction too short to normalize becomes zero, and the arrow then stays where it is.
  moveDirection = direction.Length() > 1e-5f ? direction.Normalized() : Vector3::Zero();
  if (direction.SqrLength() > 0) transform()->SetForward(direction);
  Transform* trail = transform()->Find("Trail");
  // Looked up on each shot, and null for a prefab without a trail; the later uses test for that.
  trailObj = trail ? trail->gameObject() : nullptr;
  if (GameObject* t = trailObj.Get()) t->SetActive(true);
  arrowRenderer = gameObject()->GetComponent<MeshRenderer>();
  auto* trailRenderer = gameObject()->GetComponentInChildren<TrailRenderer>();
  trailMat = trailRenderer ? trailRenderer->material() : nullptr;
  MaterialPropertyBlock block;
  block.SetInt("_Index", itemType);
  if (MeshRenderer* r = arrowRenderer.Get()) r->SetPropertyBlock(block);
  if (trailMat) trailMat->SetColor("_EmisColor", TrailColor(itemType));
  BattleServices::PlayAudio("Shot");
}

void ItemArrow::FixedUpdate() {
  // A spent arrow must not move, or it would drift from HidePos and no longer count as free.
  if (!IsAlive) return;
  Transform* t = transform();
  t->SetPosition(t->position() + moveDirection * (Time::fixedDeltaTime() * Common::ArrowSpeed));
  CheckCollider();
  // Comes after the hits, so physics learns the final place: further along the flight, or HidePos
  // if the arrow was just spent.
  Physics::SyncTransforms(t);
}

void ItemArrow::CheckCollider() {
  Transform* t = transform();
  Physics::SphereCastAll(t->position(), kProbeRadius, t->forward(), kProbeDistance, TowerRules::kTowersAndUnits, hits_);
  // Every hit counts: one step can strike several units and towers.
  for (const RaycastHit& hit : hits_) {
    GameObject* go = hit.gameObject();
    if (!go) continue;
    // Units are told apart by tag, so an arrow passes through those that share its own.
    if (go->layer() == TowerRules::kUnitLayer && go->tag() != gameObject()->tag()) {
      if (ItemPlayer* unit = BattleLookup::UnitOf(go)) unit->ReduceBlood(t->GetInstanceID());
      // The loop goes on after this. The hits were collected beforehand, so moving the arrow away
      // does not change them, and a second Dispose returns early.
      Dispose();
    } else if (go->layer() == TowerRules::kTowerLayer) {
      ItemConfig* tower = BattleLookup::TowerOf(go);
      // The arrow starts above its own tower, which would otherwise be struck by the first cast.
      if (!tower || tower->InstanceID() == towerInstanceId) continue;
      // One troop of the arrow's colour: it strengthens a tower of that colour and weakens any
      // other.
      tower->UpdateBlood(1, itemType_);
      Dispose();
    }
  }
}

void ItemArrow::Dispose() {
  // A tower disposes its spent arrows every frame; one already put away
  // (hidden and inactive) is left as it is.
  if (!IsAlive && !gameObject()->activeSelf()) return;
  IsAlive = false;
  if (GameObject* t = trailObj.Get()) t->SetActive(false);
  transform()->SetPosition(Common::HidePos);
  gameObject()->SetActive(false);
}

// Takes down the whole arrow pool, including arrows fired by other towers. Further calls find no
// pool and only put their own arrow away.
void ItemArrow::DestroyArrow() {
  Dispose();
  GamePoolManager::Instance()->DestroyPool(PoolType::Arrow);
}

}  // namespace sl
