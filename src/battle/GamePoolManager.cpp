/*
 * Hands out units, arrows and effects by kind, with an instance's position as the only mark of
 * being free: there is no call to give one back. A request looks up the kind's prefab, takes the
 * first parked instance, and builds and records a new one only if there is none. Units and arrows
 * share one map and effects have another; Dispose empties only the first. The maps hold handles,
 * so an entry can outlast its object. Init has to fetch the configuration first, or requests end
 * in NoPoolFor.
 */
#include "battle/GamePoolManager.h"

#include "app/Common.h"
#include "app/GameTools.h"
#include "app/RequiredAsset.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sl {

void GamePoolManager::Init() {
  // Forgets the entries without destroying their objects, and lets missing kinds be reported
  // again.
  poolDic.clear();
  effectDic.clear();
  unpooled.clear();
  poolConfig = PoolConfigScriptableObject::Instance();
}

// Destroys at once, so that none of the old units remain when GameCtrl lays out the next
// battlefield. The configuration stays, and the pools fill again on request.
void GamePoolManager::Dispose() {
  for (auto& [type, pool] : poolDic)
    for (Handle<GameObject>& h : pool)
      if (h) Scene::DestroyImmediate(h.Get());
  poolDic.clear();
}

GameObject* GamePoolManager::Make(const std::string& prefabPath, Transform* parent, bool parked) {
  GameObject* go = GameTools::ResourceLoad(prefabPath);
  if (!go) return nullptr;
  Transform* t = go->transform();
  t->SetParent(parent, true);
  // The rotation the prefab has in the world becomes its local rotation, so under a turned parent
  // the instance turns with it.
  Quaternion worldRotation = t->rotation();
  t->SetLocalPosition(parked ? Common::HidePos : Vector3::Zero());
  t->SetLocalRotation(worldRotation);
  t->SetLocalScale(Vector3::One());
  return go;
}

void GamePoolManager::NoPoolFor(std::string_view type) {
  // Every unit, arrow and effect of the kind asks again: once is enough.
  if (!unpooled.insert(std::string(type)).second) return;
  Log::Error("the poolClassConfig is null==========");
  // "None" is a troop id outside the kinds (a profile's, a layout's): no
  // fault of the registry's, and the battle goes on without those units.
  if (type == "None") return;
  RequiredAsset::Fail(Resources::FileOf(PoolConfigScriptableObject::kResourcePath),
                      "the pool registry has no pool of type " + std::string(type));
}

// Returns the first match without marking it: until the caller moves the instance away, the next
// request gets the same one.
GameObject* GamePoolManager::FirstFree(const Pool& pool) {
  for (const Handle<GameObject>& h : pool) {
    // An instance destroyed behind the pool's back is never handed out.
    GameObject* go = h.Get();
    if (!go) continue;
    // Squared distance: no square root per instance.
    if ((go->transform()->position() - Common::HidePos).SqrLength() <= Common::DisValue) return go;
  }
  return nullptr;
}

// The parent matters only for a new instance; a reused one keeps the parent it was made with. A
// new one starts at the parent's origin, a reused one still at HidePos, so callers have to set the
// position either way.
GameObject* GamePoolManager::GetObjByPoolType(PoolType poolType, Transform* parentTrans) {
  const PoolClassConfig* config = poolConfig ? poolConfig->GetConfigByType(poolType) : nullptr;
  if (!config) {
    NoPoolFor(PoolTypeName(poolType));
    return nullptr;
  }
  auto it = poolDic.find(poolType);
  if (it != poolDic.end())
    if (GameObject* free = FirstFree(it->second)) return free;
  GameObject* go = Make(config->prefabPath, parentTrans, false);
  // Nothing is recorded when the prefab fails to load, so the next request tries again.
  if (!go) return nullptr;
  if (it == poolDic.end()) {
    it = poolDic.emplace(poolType, Pool{}).first;
    it->second.reserve(20);
  }
  it->second.emplace_back(go);
  return go;
}

GameObject* GamePoolManager::GetEffectObjByType(EffectPoolType effectPoolType) {
  const PoolEffectConfig* config = poolConfig ? poolConfig->GetConfigByType(effectPoolType) : nullptr;
  if (!config) {
    NoPoolFor(EffectPoolTypeName(effectPoolType));
    return nullptr;
  }
  auto it = effectDic.find(effectPoolType);
  if (it != effectDic.end())
    if (GameObject* free = FirstFree(it->second)) return free;
  // Unlike a unit, a new effect starts out parked and counts as free until it is played at some
  // point.
  GameObject* go = Make(config->prefabPath, Common::LevelEffectTrans(), true);
  if (!go) return nullptr;
  if (it == effectDic.end()) {
    it = effectDic.emplace(effectPoolType, Pool{}).first;
    it->second.reserve(10);
  }
  it->second.emplace_back(go);
  return go;
}

// Destruction waits for the end of the frame, so handles to these objects still work for the rest
// of it, although the pool is already forgotten.
void GamePoolManager::DestroyPool(PoolType poolType) {
  auto it = poolDic.find(poolType);
  if (it == poolDic.end()) return;
  for (Handle<GameObject>& h : it->second)
    if (h) Scene::Destroy(h.Get());
  poolDic.erase(it);
}

void GamePoolManager::DestroyPool(EffectPoolType effectPoolType) {
  auto it = effectDic.find(effectPoolType);
  if (it == effectDic.end()) return;
  for (Handle<GameObject>& h : it->second)
    if (h) Scene::DestroyImmediate(h.Get());
  effectDic.erase(it);
}

void GamePoolManager::ClearDestroyObj(EffectPoolType effectPoolType) {
  auto it = effectDic.find(effectPoolType);
  if (it == effectDic.end()) return;
  Pool& pool = it->second;
  // Walks backwards, so that erasing an entry does not shift those still to be looked at.
  for (std::size_t i = pool.size(); i-- > 0;)
    if (!pool[i]) pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
}

void GamePoolManager::ClearDestroyObj(PoolType poolType) {
  auto it = poolDic.find(poolType);
  if (it == poolDic.end()) return;
  for (Handle<GameObject>& h : it->second)
    if (h) Scene::DestroyImmediate(h.Get());
  poolDic.erase(it);
}

// Counts entries, parked or in use, including those whose object has been destroyed in the
// meantime.
std::size_t GamePoolManager::PoolCount(PoolType poolType) const {
  auto it = poolDic.find(poolType);
  return it == poolDic.end() ? 0 : it->second.size();
}

std::size_t GamePoolManager::PoolCount(EffectPoolType effectPoolType) const {
  auto it = effectDic.find(effectPoolType);
  return it == effectDic.end() ? 0 : it->second.size();
}

}  // namespace sl
