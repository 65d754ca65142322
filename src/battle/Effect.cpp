/*
 * Plays one pooled object's particle systems and parks it again. Create builds an Effect and
 * starts it; Play moves the object, restarts its systems and registers stop timers. The first
 * timer to fire cancels the others and plays with state false at Common::HidePos. That move is
 * also what hands the object back, since the pool takes nearness to HidePos as free.
 */
#include "battle/Effect.h"

#include "app/Common.h"
#include "app/Timer.h"
#include "battle/GamePoolManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace sl {

Effect::Effect(EffectPoolType effectType) {
  if (GameObject* go = GamePoolManager::Instance()->GetEffectObjByType(effectType)) effectTrans = go->transform();
}

std::shared_ptr<Effect> Effect::Create(EffectPoolType effectType, Vector3 pos, float durTime) {
  auto e = std::make_shared<Effect>(effectType);
  e->PlayParticleState(true, pos, durTime);
  return e;
}

std::shared_ptr<Effect> Effect::Create(EffectPoolType effectType, Vector3 pos, float durTime, Color color) {
  auto e = std::make_shared<Effect>(effectType);
  e->PlayParticleState(true, pos, durTime, color);
  return e;
}

void Effect::TakeParticles() {
  if (particlesTaken_) return;
  particlesTaken_ = true;
  if (Transform* t = effectTrans.Get())
    for (ParticleSystem* ps : t->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) particles.emplace_back(ps);
}

void Effect::PlayParticleState(bool state, Vector3 pos, float durTime) { Play(state, pos, durTime, nullptr); }

void Effect::PlayParticleState(bool state, Vector3 pos, float durTime, Color color) {
  Play(state, pos, durTime, &color);
}

void Effect::Play(bool state, Vector3 pos, float durTime, const Color* color) {
  Transform* t = effectTrans.Get();
  if (!t) return;
  TakeParticles();
  t->SetPosition(pos);
  // A new play owns the stop: timers of an earlier play must not cut it short.
  if (state) CancelTimers();
  // The timers hold only a weak reference, so a pending stop does not keep a discarded Effect
  // alive. The Effect must be owned by a shared_ptr, or the reference is empty and the stop does
  // nothing.
  std::weak_ptr<Effect> self = weak_from_this();
  for (Handle<ParticleSystem>& h : particles) {
    ParticleSystem* ps = h.Get();
    if (!ps) continue;
    if (color) ps->startColor = *color;
    ps->Stop();
    ps->Clear();
    if (!state) continue;
    isPlaying_ = true;
    ps->Play();
    // Without a tint and with a durTime of 0 or less no timer is set, and the effect counts as
    // playing until StopParticle or Dispose.
    if (durTime > 0 || color) {
      timers_.push_back(Timer::Register(durTime, [self] {
        if (auto e = self.lock()) e->OnTimeDone();
      }));
    }
  }
}

void Effect::CancelTimers() {
  for (auto& timer : timers_) Timer::Cancel(timer);
  timers_.clear();
}

void Effect::OnTimeDone() {
  isPlaying_ = false;
  CancelTimers();
  if (effectTrans) PlayParticleState(false, Common::HidePos, -1);
}

void Effect::StopParticle() {
  if (!isPlaying_) return;
  isPlaying_ = false;
  CancelTimers();
  if (effectTrans) PlayParticleState(false, Common::HidePos, -1);
}

void Effect::Dispose() {
  CancelTimers();
  particles.clear();
  // Resetting the flag along with the list lets a later play collect the systems anew.
  particlesTaken_ = false;
  isPlaying_ = false;
}

}  // namespace sl
