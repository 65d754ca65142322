// One pooled effect object and its particle systems, played at a point for
// a while and parked at Common::HidePos again when the time is up.
#pragma once

#include <memory>
#include <vector>

#include "battle/PoolType.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace sl {

class Timer;

class Effect : public std::enable_shared_from_this<Effect> {
 public:
  // Takes an instance from the effect pool; call Play... to start it (the
  // manager's factories below do both).
  explicit Effect(EffectPoolType effectType);
  static std::shared_ptr<Effect> Create(EffectPoolType effectType, Vector3 pos, float durTime);
  static std::shared_ptr<Effect> Create(EffectPoolType effectType, Vector3 pos, float durTime, Color color);

  bool IsPlaying() const { return isPlaying_; }
  // False once the pooled object is gone (its pool was destroyed).
  bool HasObject() const { return static_cast<bool>(effectTrans); }
  Transform* EffectTransform() const { return effectTrans.Get(); }

  // Stops and clears every particle system; with `state` also plays them
  // at `pos` and stops them after `durTime` seconds of game time (> 0).
  void PlayParticleState(bool state, Vector3 pos, float durTime);
  // The same tinted; the stop timer runs whatever durTime is.
  void PlayParticleState(bool state, Vector3 pos, float durTime, Color color);
  void StopParticle();
  void Dispose();

 private:
  void TakeParticles();
  void Play(bool state, Vector3 pos, float durTime, const Color* color);
  void CancelTimers();
  void OnTimeDone();

  Handle<Transform> effectTrans;
  std::vector<Handle<ParticleSystem>> particles;
  bool particlesTaken_ = false;
  // One stop timer per particle system of the current play.
  std::vector<std::shared_ptr<Timer>> timers_;
  bool isPlaying_ = false;
};

}  // namespace sl
