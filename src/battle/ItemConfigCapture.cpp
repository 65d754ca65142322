// A capture the player can feel: a burst in the new owner's colour, its own
// sound and a short pop of the tower's models. Looks only: the collider on
// the tower's own object keeps its size, so no battle plays differently.
#include "battle/BattleServices.h"
#include "battle/EffectManager.h"
#include "battle/ItemConfig.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace sl {
namespace {
constexpr float kBurstSeconds = 0.8f;
constexpr float kPopScale = 1.3f;
constexpr float kPopUpSeconds = 0.12f;
constexpr float kPopDownSeconds = 0.2f;
}  // namespace

void ItemConfig::PlayCaptureEffect() {
  EffectManager::Instance()->PlayEffect(EffectPoolType::CaptureEffect, transform()->position(), kBurstSeconds,
                                        TeamColor(ItemType()));
  BattleServices::PlayAudio("Capture");
  if (!meshRenderArr) return;
  for (const auto& h : *meshRenderArr) {
    MeshRenderer* r = h.Get();
    // The level models only; the tower's own object carries the collider.
    if (!r || r->gameObject() == gameObject() || r->transform()->parent() != transform()) continue;
    Transform* model = r->transform();
    Tweens::KillAll(model->gameObject());
    Tweens::Scale(model, kPopScale, kPopUpSeconds).OnComplete([m = Handle<Transform>(model)] {
      if (Transform* t = m.Get()) Tweens::Scale(t, 1.0f, kPopDownSeconds);
    });
  }
}

}  // namespace sl
