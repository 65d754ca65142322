// Pools of units, arrows and effects built from the pool configuration. An
// instance is free while it is parked at Common::HidePos; its user moves it
// away when taking it and parks it again when done.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Singleton.h"
#include "battle/PoolConfigScriptableObject.h"
#include "battle/PoolType.h"
#include "platform/scene/Object.h"

namespace sl {

class GameObject;
class Transform;

class GamePoolManager : public Singleton<GamePoolManager> {
 public:
  void Init() override;
  void Dispose() override;

  // A free instance of the unit or arrow kind, or a new one under parentTrans.
  GameObject* GetObjByPoolType(PoolType poolType, Transform* parentTrans);
  // A free effect instance, or a new one parked under Common::LevelEffectTrans.
  GameObject* GetEffectObjByType(EffectPoolType effectPoolType);

  // Destroys every instance (units and arrows at the end of the frame,
  // effects at once) and forgets the pool; the next request builds it anew.
  void DestroyPool(PoolType poolType);
  void DestroyPool(EffectPoolType effectPoolType);
  // Drops effect entries whose objects no longer exist.
  void ClearDestroyObj(EffectPoolType effectPoolType);
  // Destroys a unit pool at once and forgets it.
  void ClearDestroyObj(PoolType poolType);

  // Instances ever made for the kind and still held (0 without a pool).
  std::size_t PoolCount(PoolType poolType) const;
  std::size_t PoolCount(EffectPoolType effectPoolType) const;

 private:
  using Pool = std::vector<Handle<GameObject>>;
  static GameObject* Make(const std::string& prefabPath, Transform* parent, bool parked);
  static GameObject* FirstFree(const Pool& pool);
  // A kind the pool registry lacks (or no registry at all): logged once per
  // kind; the run cannot go on unless the kind is None.
  void NoPoolFor(std::string_view type);

  std::map<PoolType, Pool> poolDic;
  std::map<EffectPoolType, Pool> effectDic;
  PoolConfigScriptableObject* poolConfig = nullptr;
  std::set<std::string> unpooled;  // kinds reported without a pool
};

}  // namespace sl
