/*
 * Draws a strip from its tower to a target point and sends units along it. InitRoad has to come
 * first, since it finds the bone, collider and renderers that the length functions write to;
 * UpdatePoint then sets direction and full length, and UpdateRoadLength draws a share of it.
 * OnUpdaten runs the send timer and sweeps finished units from playerList and playerLives, two
 * parallel lists that must grow and shrink together. Disposing stops the sending, and the variants
 * differ in what becomes of the units still tracked.
 */
#include "battle/ItemRoad.h"

#include "app/Common.h"
#include "battle/BattleEvents.h"
#include "battle/GamePoolManager.h"
#include "battle/ItemPlayer.h"
#include "battle/PoolType.h"
#include "battle/TowerRules.h"
#include "data/UserDataManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/StripRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(ItemRoad);

namespace {
constexpr float kMinLength = 1e-5f;
}

PoolType ItemRoad::UnitPoolType(int attackType, int playerId, int tankId) {
  static constexpr PoolType kSoldiers[] = {PoolType::Solider,  PoolType::Solider2, PoolType::Solider3,
                                           PoolType::Solider4, PoolType::Solider5, PoolType::Solider6};
  static constexpr PoolType kTanks[] = {PoolType::Tank,  PoolType::Tank2, PoolType::Tank3,
                                        PoolType::Tank4, PoolType::Tank5, PoolType::Tank6};
  int id = attackType == TowerRules::kSoldier ? playerId : tankId;
  // Has to run before the lookup, because id - 1 indexes a table of six: id 3 reads entry 2, while
  // 0 or 7 would read outside it.
  if ((attackType != TowerRules::kSoldier && attackType != TowerRules::kTank) || id < 1 || id > 6) return PoolType::None;
  return attackType == TowerRules::kSoldier ? kSoldiers[id - 1] : kTanks[id - 1];
}

Vector3 ItemRoad::DirectionValue() const { return transform()->forward(); }

float ItemRoad::DrawnLength() const {
  Transform* bone = boneTrans.Get();
  return bone ? bone->localPosition().z : 0.0f;
}

void ItemRoad::InitRoad(int itemColor, int attackType) {
  gameObject()->SetLayer(TowerRules::kRoadLayer);
  roadState = true;
  playerList.clear();
  playerLives.clear();
  playerColor = itemColor;
  playerAttack = attackType;
  meshRenderArr.clear();
  for (StripRenderer* r : gameObject()->GetComponentsInChildren<StripRenderer>()) meshRenderArr.emplace_back(r);
  // A fresh block also drops the tiling of an earlier use; UpdatePoint and UpdateRoadLength write
  // it again.
  materialPropertyBlock.emplace();
  materialPropertyBlock->SetInt("_Index", itemColor);
  for (const auto& r : meshRenderArr) r->SetPropertyBlock(*materialPropertyBlock);
  roadCollider = gameObject()->GetComponent<BoxCollider>();
  // Just above the tower's pivot, along the tower's up.
  transform()->SetLocalPosition({0, 0.1f, 0});
  // The local z of this child is the drawn length: the length functions move it and DrawnLength
  // reads it.
  boneTrans = transform()->Find("Bone001");
}

// A box reaches out both ways from its centre, so a length of 6 puts the centre at z 3 to cover 0
// to 6 ahead of the pivot.
void ItemRoad::SetColliderLength(float length) {
  if (BoxCollider* c = roadCollider.Get()) {
    c->SetCenter({0, 0, length * Common::Half});
    c->SetSize({roadWidth, roadHeight, length});
  }
}

void ItemRoad::UpdatePoint(Vector3 targetPos) {
  Vector3 v = targetPos - transform()->position();
  roadLength = v.Length();
  if (Transform* bone = boneTrans.Get()) bone->SetLocalPosition({0, 0, roadLength});
  // A target on the pivot gives no direction, so the road keeps its old facing.
  if (roadLength > kMinLength) transform()->SetForward(v);
  SetColliderLength(roadLength);
  SetTilling();
}

void ItemRoad::UpdateRoadLength(float scale) {
  float drawn = roadLength * scale;
  if (Transform* bone = boneTrans.Get()) {
    bone->SetLocalPosition({0, 0, drawn});
    // Read back so that the collider gets the very length DrawnLength reports.
    drawn = bone->localPosition().z;
  }
  SetColliderLength(drawn);
  SetTilling();
}

void ItemRoad::SetTilling() {
  if (!materialPropertyBlock) materialPropertyBlock.emplace();
  // The texture repeats once every four units of the full length, drawn half or not.
  tillingVec.y = Common::Half * (roadLength * Common::Half);
  // Only y changes with the length: 8 units give 0.5 * (8 * 0.5) = 2 repeats.
  materialPropertyBlock->SetVector("_MainTex_ST", tillingVec);
  for (const auto& r : meshRenderArr)
    if (r) r->SetPropertyBlock(*materialPropertyBlock);
}

// Sends one unit per call at most, however long the frame was. The sweep runs for a disposed road
// too.
void ItemRoad::OnUpdaten() {
  if (roadState) {
    curTime += Time::deltaTime();
    if (curTime >= Common::ItemRate) {
      curTime = 0;  // the overshoot is dropped
      GeneratePlayer(0);
    }
  }
  // Goes from the back, so that an erase shifts only entries already looked at.
  for (std::size_t i = playerList.size(); i-- > 0;) {
    ItemPlayer* p = OwnUnit(i);
    if (p && p->IsAlive) continue;
    // A unit that is gone or was sent out again comes back as null; its entry is dropped without
    // touching the unit.
    if (p) p->Dispose();
    playerList.erase(playerList.begin() + static_cast<std::ptrdiff_t>(i));
    playerLives.erase(playerLives.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// If the road noted life 4 and the pool has since sent the unit out as life 5, the numbers differ
// and the unit is disowned.
ItemPlayer* ItemRoad::OwnUnit(std::size_t i) const {
  ItemPlayer* p = playerList[i].Get();
  return p && p->Life() == playerLives[i] ? p : nullptr;
}

void ItemRoad::GeneratePlayer(int index) {
  UserDataManager* profile = UserDataManager::Instance();
  // A kind outside 1 to 6 is None: the pool has no template for it, says so
  // in the log and yields nothing, so nothing is sent.
  PoolType type = UnitPoolType(playerAttack, profile->PlayerID(), profile->TankID());
  GameObject* go = GamePoolManager::Instance()->GetObjByPoolType(type, Common::LevelPlayerTrans());
  ItemPlayer* unit = go ? go->GetComponent<ItemPlayer>() : nullptr;
  if (!unit) return;
  Vector3 dir = DirectionValue();
  unit->InitPlayer(playerAttack, playerColor, transform()->position() + dir * static_cast<float>(index), dir, type);
  playerList.emplace_back(unit);
  // Read after InitPlayer, which starts the new life; the number from before would make OwnUnit
  // disown the unit at once.
  playerLives.push_back(unit->Life());
  SL_BATTLE_EVENT(OnUnitSent(*this, *unit));
}

void ItemRoad::Dispose() {
  if (ItemRoad* half = halfRoad.Get(); half && half->roadState) half->UpdateRoadLength(1.0f);
  // Remembered so that a second Dispose does not raise the event again.
  bool wasStanding = roadState;
  roadState = false;
  // Members are still used after this call, here and in the two functions below, so they rely on
  // the road staying in memory until they return.
  Scene::Destroy(gameObject());
  if (wasStanding) SL_BATTLE_EVENT(OnRoadDisposed(*this));
}

// Takes the road's own units along, where a plain Dispose leaves them walking.
void ItemRoad::DisposeRoadPlayer() {
  Dispose();
  for (std::size_t i = 0; i < playerList.size(); ++i)
    if (ItemPlayer* p = OwnUnit(i)) p->Dispose();
  playerList.clear();
  playerLives.clear();
}

void ItemRoad::DestroyRoadPlayer() {
  Dispose();
  for (std::size_t i = 0; i < playerList.size(); ++i)
    if (ItemPlayer* p = OwnUnit(i)) p->DestroyPlayer();
  playerList.clear();
  playerLives.clear();
}

}  // namespace sl
