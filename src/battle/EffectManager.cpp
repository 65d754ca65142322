/*
 * Keeps a list of Effects per kind and serves each request from the first idle one that still has
 * its object, making a new one when there is none. An Effect stays listed after it ends, which is
 * what makes it reusable; only Init and Dispose empty the lists.
 */
#include "battle/EffectManager.h"

#include "app/Timer.h"
#include "battle/GamePoolManager.h"

namespace sl {

void EffectManager::Init() {
  Singleton::Init();
  effectDic.clear();
}

// The pack is empty or one Color, so the same body picks the plain or the tinted overload of
// Create and PlayParticleState.
template <typename... Tint>
void EffectManager::Play(EffectPoolType effectType, Vector3 pos, float durTime, const Tint&... color) {
  auto it = effectDic.find(effectType);
  if (it == effectDic.end()) {
    effectDic[effectType].push_back(Effect::Create(effectType, pos, durTime, color...));
    return;
  }
  for (const std::shared_ptr<Effect>& e : it->second) {
    // One whose object was destroyed with its pool cannot show anything again.
    if (!e->IsPlaying() && e->HasObject()) {
      e->PlayParticleState(true, pos, durTime, color...);
      return;
    }
  }
  it->second.push_back(Effect::Create(effectType, pos, durTime, color...));
}

void EffectManager::PlayEffect(EffectPoolType effectType, Vector3 pos, float durTime) { Play(effectType, pos, durTime); }

void EffectManager::PlayEffect(EffectPoolType effectType, Vector3 pos, float durTime, Color color) {
  Play(effectType, pos, durTime, color);
}

void EffectManager::PlayEffect(EffectPoolType effectType, Vector3 pos, float durTime, float delayTime) {
  // The lambda copies its arguments and looks the manager up when it fires, so an idle Effect is
  // chosen then, not now.
  Timer::Register(
      delayTime, [effectType, pos, durTime] { EffectManager::Instance()->PlayEffect(effectType, pos, durTime); },
      nullptr, false, true);
}

void EffectManager::StopEffect(EffectPoolType effectType) {
  auto it = effectDic.find(effectType);
  if (it == effectDic.end()) return;
  for (const std::shared_ptr<Effect>& e : it->second) e->StopParticle();
}

const std::vector<std::shared_ptr<Effect>>& EffectManager::Effects(EffectPoolType effectType) const {
  static const std::vector<std::shared_ptr<Effect>> none;
  auto it = effectDic.find(effectType);
  return it == effectDic.end() ? none : it->second;
}

void EffectManager::Dispose() {
  for (auto& [type, list] : effectDic) {
    GamePoolManager::Instance()->DestroyPool(type);
    for (const std::shared_ptr<Effect>& e : list) e->Dispose();
    list.clear();
  }
  effectDic.clear();
}

}  // namespace sl
