/*
 * Plays one tower: its troops, level, colour, roads and arrows. Troops decide the level through
 * TowerRules, and the level decides the visible model, the number of roads, the arrow range and
 * the pace of attack. OnUpdaten drives it each frame: an arrow tower only shoots, while another
 * may open a road by itself, updates its roads, or grows while it has none. Gains and losses of
 * troops come together in UpdateBlood, which also handles capture and then sends the read-out.
 */
#include "battle/ItemConfig.h"

#include <cstdlib>

#include "app/Common.h"
#include "app/GameTools.h"
#include "app/MessageManager.h"
#include "battle/BattleEvents.h"
#include "battle/BattleLookup.h"
#include "battle/BattleServices.h"
#include "battle/EffectManager.h"
#include "battle/GameCtrl.h"
#include "battle/GamePoolManager.h"
#include "battle/ItemArrow.h"
#include "battle/ItemConfigManager.h"
#include "battle/ItemPlayer.h"
#include "battle/ItemRoad.h"
#include "battle/LevelItemJson.h"
#include "battle/TowerRules.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tags.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sl {

SL_REGISTER_COMPONENT(ItemConfig);

// Shared by all towers, since there is one pointer. GameCtrl clears it with each battlefield, and
// an engine reset clears it too, so a drag that was cut short cannot block road cutting.
bool ItemConfig::IsDragging = false;
SL_ON_ENGINE_RESET([] { ItemConfig::IsDragging = false; });

namespace {
constexpr float kReadoutHeight = 7.0f;
constexpr float kReadoutStep = 1.5f;
constexpr float kEffectSeconds = 0.5f;

}  // namespace

int ItemConfig::InstanceID() const { return transform()->GetInstanceID(); }

// Leaves out roads whose objects are gone, so the result can be shorter than the list.
std::vector<ItemRoad*> ItemConfig::Roads() const {
  std::vector<ItemRoad*> out;
  for (const auto& r : roadList)
    if (r) out.push_back(r.Get());
  return out;
}

ItemRoad* ItemConfig::RoadInProgress() const { return itemRoad.Get(); }

// The first road towards a tower of another colour wins over earlier ones to allies. With only
// allied roads the first one counts, and with none the tower's own facing.
Vector3 ItemConfig::RoadDirection() const {
  ItemRoad* first = nullptr;
  for (const auto& h : roadList) {
    ItemRoad* r = h.Get();
    if (!r) continue;
    if (!first) first = r;
    if (!r->AllyState) return r->DirectionValue();
  }
  return first ? first->DirectionValue() : transform()->forward();
}

void ItemConfig::Awake() { BattleLookup::Add(gameObject(), this); }
void ItemConfig::OnDestroy() { BattleLookup::Remove(gameObject()); }

void ItemConfig::Start() {
  InitRoadLimit();
  InitTag();
  // Marks the attack clock as not yet started. Battle time is never negative, so -1 cannot be
  // mistaken for a real moment; the first read-out replaces it.
  startTime = -1;
}

void ItemConfig::Deserialize(const TemplateFields& f) {
  if (f.Has("itemConfig")) {
    std::string error;
    if (!ReadLevelItem(f.Raw()["itemConfig"], itemConfig, error)) f.Error("itemConfig", error);
  }
}

// Level, model and range ---------------------------------------------------

void ItemConfig::InitRoadLimit() {
  RoadLimit = TowerRules::LevelForBlood(itemConfig.ItemBlood, RoadLimit);
  // Makes the starting level the mark to beat, so a tower that begins at level 2 plays no upgrade
  // effect for it.
  lastRoadLimit = RoadLimit;
  UpdateTowerRender();
  if (AttackType() == TowerRules::kArrowTower) {
    EnsureAttackArea();
    UpdateAttackArea();
  }
}

void ItemConfig::InitTag() {
  gameObject()->SetLayer(TowerRules::kTowerLayer);
  // A colour without a tag leaves the prefab's tag in place.
  std::string_view tag = TowerRules::ColorTag(ItemType());
  if (!tag.empty()) gameObject()->SetTag(tag);
}

void ItemConfig::InitColor() {
  // Collected on the first call only; a capture calls this again and just repaints the same
  // renderers.
  if (!meshRenderArr) {
    meshRenderArr.emplace();
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>()) meshRenderArr->emplace_back(r);
  }
  if (!materialPropertyBlock) materialPropertyBlock.emplace();
  materialPropertyBlock->SetInt("_Index", ItemType());
  for (const auto& r : *meshRenderArr)
    if (r) r->SetPropertyBlock(*materialPropertyBlock);
  UpdateTowerRender();
  if (AttackType() == TowerRules::kArrowTower) {
    EnsureAttackArea();
    UpdateAttackArea();
  }
}

// Takes the first TowerNum renderers as the level models in order: at level 2 only index 1 is
// shown. Renderers after those are left alone, and nothing happens until InitColor has collected
// them.
void ItemConfig::UpdateTowerRender() {
  if (!meshRenderArr) return;
  for (int i = 0; i < Common::TowerNum && i < static_cast<int>(meshRenderArr->size()); ++i)
    if (MeshRenderer* r = (*meshRenderArr)[static_cast<std::size_t>(i)].Get()) r->SetEnabled(RoadLimit == i + 1);
}

void ItemConfig::EnsureAttackArea() {
  // One area per tower. If the prefab failed to load, the next call tries again.
  if (attackAreaTrans) return;
  if (GameObject* area = GameTools::ResourceLoad("Prefabs/AttackArea_001", transform()))
    attackAreaTrans = area->transform();
}

void ItemConfig::UpdateAttackArea() {
  static constexpr float kAreas[] = {1.0f, 1.4f, 1.8f};
  if (RoadLimit < 1 || RoadLimit > 3) return;
  // The same factor scales the visible area and the range query in ArrowUpdaten, so the two have
  // to change together.
  attackArea = kAreas[RoadLimit - 1];
  if (Transform* t = attackAreaTrans.Get()) t->SetLocalScale(Vector3::One() * attackArea);
}

// Read-out --------------------------------------------------------------------

void ItemConfig::SendTowerDataMessage() {
  if (startTime == -1) startTime = GameCtrl::Instance()->BattleTime();
  towerData.instanceID = InstanceID();
  // Rises with the taller models: 7 units above the tower at level 1, 8.5 at level 2 and 10 at
  // level 3.
  towerData.pos = transform()->position() +
                  transform()->up() * (static_cast<float>(RoadLimit - 1) * kReadoutStep + kReadoutHeight);
  towerData.level = RoadLimit;
  towerData.blood = BloodValue();
  towerData.length = RoadNum();
  towerData.color = ItemType();
  towerData.kind = AttackType();
  MessageManager::BroadMessage<TowerData>("OnHandleTowerData", towerData);
}

// Per frame ---------------------------------------------------------------

void ItemConfig::OnUpdaten() {
  if (AttackType() == TowerRules::kArrowTower) {
    ArrowUpdaten();
    return;
  }
  // Runs before the roads are updated, so a road opened now gets its first update in this same
  // frame.
  AutoAttack();
  if (!roadList.empty()) {
    // By index, without a copy each frame: a road's update never changes
    // the list, and an index stays valid even if one did.
    for (std::size_t i = 0; i < roadList.size(); ++i)
      if (ItemRoad* r = roadList[i].Get()) r->OnUpdaten();
    // Drops roads that are gone or no longer active, from the back so that the indices still to
    // come stay right. Each removal sends the read-out again, because the number of roads has
    // changed.
    for (std::size_t i = roadList.size(); i-- > 0;) {
      ItemRoad* r = roadList[i].Get();
      if (r && r->roadState) continue;
      roadList.erase(roadList.begin() + static_cast<std::ptrdiff_t>(i));
      SendTowerDataMessage();
    }
  } else if (ItemType() != TowerRules::kGrey) {
    // Only a tower without roads grows, by one troop per UpgradTime. Time gathered before a road
    // was opened is kept and counts on afterwards.
    upgradInterval += Time::deltaTime();
    if (upgradInterval >= Common::UpgradTime) {
      upgradInterval = 0;
      UpdateBlood(1, ItemType());
    }
  }
}

void ItemConfig::ArrowUpdaten() {
  attackTime += Time::deltaTime();
  // Each level takes one second off the wait: a level 3 tower shoots after AttackTime - 3 seconds.
  // The time goes back to zero only on a shot, so a tower that found no enemy keeps looking each
  // frame and shoots as soon as one comes into range.
  if (attackTime + static_cast<float>(RoadLimit) >= Common::AttackTime) {
    Vector3 here = transform()->position();
    // The first enemy tower or unit in range, in the order the range query
    // lists them; those after it are never looked at. The tower's own
    // units, which wear its colour's tag for life, are left out unseen (a
    // tower's tag, kept from the battle's start, may be out of date: towers
    // are told apart by colour).
    Transform* target = nullptr;
    const SkipTagged ownUnits{1 << TowerRules::kUnitLayer, TagIndex(TowerRules::ColorTag(ItemType()))};
    Physics::OverlapSphereFirst(here, attackArea * Common::ArrowArea, TowerRules::kTowersAndUnits, [&](Collider* c) {
      GameObject* go = c->gameObject();
      if (go == gameObject()) return false;
      if (ItemConfig* tower = BattleLookup::TowerOf(go); tower && tower->ItemType() != ItemType())
        target = tower->transform();
      else if (ItemPlayer* unit = BattleLookup::UnitOf(go); unit && unit->ItemType() != ItemType())
        target = unit->transform();
      // Returning true ends the query at this collider.
      return target != nullptr;
    }, ownUnits);
    if (target) {
      GameObject* obj = GamePoolManager::Instance()->GetObjByPoolType(PoolType::Arrow, Common::LevelPlayerTrans());
      ItemArrow* arrow = obj ? obj->GetComponent<ItemArrow>() : nullptr;
      if (arrow) {
        Vector3 s = here + transform()->up() * Common::ArrowHeightScale;
        // Aims one unit ahead of the target along its facing, which leads a walking unit a little.
        Vector3 aim = target->position() + target->forward();
        arrow->Init(ItemType(), s, aim - s, InstanceID());
        arrowList.emplace_back(arrow);
        SL_BATTLE_EVENT(OnArrowFired(*this, *arrow));
        attackTime = 0;
        // The arrow's new place, for the queries of the next physics step.
        Physics::SyncTransforms(arrow->transform());
      }
    }
  }
  // A pooled arrow may have been fired again since; being alive, it is passed over.
  for (const auto& h : arrowList)
    if (ItemArrow* a = h.Get(); a && !a->IsAlive) a->Dispose();
}

// Opens roads for the enemy colours only: blue is the player's, and grey towers stay passive.
void ItemConfig::AutoAttack() {
  int color = ItemType();
  if (color == TowerRules::kBlue || color == TowerRules::kGrey) return;
  // Needs a free road slot and at least one troop to send.
  if (RoadNum() >= RoadLimit || BloodValue() < 1) return;
  double now = GameCtrl::Instance()->BattleTime();
  if (now - startTime < static_cast<double>(Common::IntervalTime * static_cast<float>(RoadLimit))) return;
  // Set before the target is looked for, so an attempt that finds none also costs a full interval.
  startTime = now;
  ItemConfig* target = ItemConfigManager::Instance()->FindItem(ItemIndex);
  if (!target) return;
  GameObject* go = GameTools::ResourceLoad("Prefabs/Road_001", transform());
  ItemRoad* road = go ? go->GetComponent<ItemRoad>() : nullptr;
  if (!road) return;
  itemRoad = road;
  road->InitRoad(color, AttackType());
  road->UpdatePoint(target->TransPos());
  road->ItemInstanceID = target->InstanceID();
  // Fixed from the target's colour at this moment; RoadDirection goes by it.
  road->AllyState = target->ItemType() == color;
  roadList.emplace_back(road);
  SL_BATTLE_EVENT(OnRoadAccepted(*this, *road));
  SetRoadTarget(target);
  // The player's drag refreshes the read-out on release; the enemy's road must too,
  // or its pips stay dark while it holds roads.
  SendTowerDataMessage();
}

// Troops --------------------------------------------------------------------

void ItemConfig::UpdateBlood(int attackValue, int colorType) {
  // Troops of the tower's own colour add up to MaxBlood; whatever goes beyond that is lost.
  if (colorType == ItemType()) {
    itemConfig.ItemBlood = std::min(itemConfig.ItemBlood + attackValue, Common::MaxBlood);
  } else {
    itemConfig.ItemBlood -= attackValue;
    if (itemConfig.ItemBlood <= 0) {
      int oldColor = ItemType();
      itemConfig.ItemColor = colorType;
      // What is left of the blow becomes the new owner's garrison: 1 troop hit by 3 gives -2, so
      // the attacker holds the tower with 2. An exact hit leaves 0.
      itemConfig.ItemBlood = std::abs(itemConfig.ItemBlood);
      // The old owner's roads, including one still being drawn, must not go on under the new
      // colour.
      DisposeRoad();
      ClearAllRoad();
      InitColor();
      SL_BATTLE_EVENT(OnCapture(*this, oldColor));
      // Checked only after the colour has changed, so that this capture counts.
      ItemConfigManager::Instance()->CheckVictory();
    }
    PlayTowerEffect();
    BattleServices::PlayAudio("Buidling_Up");
    // This branch began with different colours, so equal ones here mean the tower has just been
    // captured.
    if (ItemType() == colorType) PlayCaptureEffect();
  }
  // With no troops left after an exact hit, the tower keeps its level until troops arrive.
  if (BloodValue() > 0) RoadLimit = TowerRules::LevelForBlood(BloodValue(), RoadLimit);
  // lastRoadLimit only rises here, so a tower that falls from level 2 to 1 and climbs back does
  // not play the effect again.
  if (RoadLimit > lastRoadLimit) {
    lastRoadLimit = RoadLimit;
    if (ItemType() != TowerRules::kGrey)
      EffectManager::Instance()->PlayEffect(EffectPoolType::UpGradEffect, transform()->position(), kEffectSeconds);
  }
  int excess = RoadNum() - RoadLimit;
  for (int k = 0; k < excess; ++k) {
    auto at = static_cast<std::size_t>(RoadLimit - k);
    if (at >= roadList.size()) continue;
    if (ItemRoad* r = roadList[at].Get()) r->Dispose();
    roadList.erase(roadList.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // Needed even after InitColor, which showed the model of the level before it was worked out
  // anew.
  UpdateTowerRender();
  SendTowerDataMessage();
  if (AttackType() == TowerRules::kArrowTower) UpdateAttackArea();
}

void ItemConfig::PlayTowerEffect() {
  int color = ItemType();
  // The fragment effects follow the order of the colours, starting at 3: red is colour 3 and gives
  // 6, RedFragmentEffect. A colour outside the range gives None.
  effectPoolType = color >= 0 && color < TowerRules::kColorCount ? static_cast<EffectPoolType>(color + 3) : EffectPoolType::None;
  EffectManager::Instance()->PlayEffect(effectPoolType, transform()->position(), kEffectSeconds);
}

// For a capture: the roads are let go at once instead of waiting for OnUpdaten to sweep them out.
void ItemConfig::ClearAllRoad() {
  for (const auto& h : roadList)
    if (ItemRoad* r = h.Get()) r->DisposeRoadPlayer();
  roadList.clear();
}

// For taking the tower down, where the roads' units are destroyed instead of put away.
void ItemConfig::DestroyAllRoad() {
  for (const auto& h : roadList)
    if (ItemRoad* r = h.Get()) r->DestroyRoadPlayer();
  roadList.clear();
}

// The first arrow takes the shared pool with it, but its objects last until the end of the frame,
// so the other handles still work in this loop.
void ItemConfig::DestroyAllArrow() {
  for (const auto& h : arrowList)
    if (ItemArrow* a = h.Get()) a->DestroyArrow();
  arrowList.clear();
}

void ItemConfig::Destroy() {
  // Dropped first, so that nothing is reported back while the tower is coming down.
  mouseCallBack = IntTwoCallBack();
  DisposeRoad();
  DestroyAllRoad();
  DestroyAllArrow();
  // Has to be last: it destroys this component along with its object, so no member may be touched
  // afterwards.
  Scene::DestroyImmediate(gameObject());
}

// Pose (mechanical) ---------------------------------------------------------------

void ItemConfig::SetPos(Vector3 pos) { transform()->SetPosition(pos); }
Vector3 ItemConfig::GetPos() const { return transform()->position(); }
void ItemConfig::SetAngle(Vector3 angle) { transform()->SetEulerAngles(angle); }
Vector3 ItemConfig::GetAngle() const { return transform()->eulerAngles(); }

}  // namespace sl
