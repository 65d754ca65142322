// Plays particle effects at a point for a given time, reusing idle Effects
// of the same kind before making new ones.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/Singleton.h"
#include "battle/Effect.h"
#include "battle/PoolType.h"
#include "platform/core/Math.h"

namespace sl {

class RectTransform;

class EffectManager : public Singleton<EffectManager> {
 public:
  void Init() override;
  void Dispose() override;

  void PlayEffect(EffectPoolType effectType, Vector3 pos, float durTime);
  void PlayEffect(EffectPoolType effectType, Vector3 pos, float durTime, Color color);
  // After `delayTime` seconds of real time.
  void PlayEffect(EffectPoolType effectType, Vector3 pos, float durTime, float delayTime);
  void StopEffect(EffectPoolType effectType);

  // Coins fly out of a UI element into `tarPos`; `flyNum` -1 draws 1 to 4.
  // `doneCallBack` runs once the flight is over.
  void PlayDiamondEffect(RectTransform* startTransform, Vector3 tarPos, int flyNum,
                         std::function<void()> doneCallBack, PoolType poolType);

  const std::vector<std::shared_ptr<Effect>>& Effects(EffectPoolType effectType) const;

 private:
  template <typename... Color>
  void Play(EffectPoolType effectType, Vector3 pos, float durTime, const Color&... color);

  std::map<EffectPoolType, std::vector<std::shared_ptr<Effect>>> effectDic;
};

}  // namespace sl
