// EffectManager::PlayDiamondEffect: the flying coins.
#include "app/Common.h"
#include "battle/BattleServices.h"
#include "battle/EffectManager.h"
#include "battle/GamePoolManager.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace sl {

// Each coin chains two moves: 0.2 s to a scattered point near the start, then, after a pause of
// 0.1 s, 0.5 s to tarPos, where it is hidden for reuse. Coin i leaves i * 0.1 s late, so coin 3
// sets off at 0.3 s and is parked at about 1.1 s.
void EffectManager::PlayDiamondEffect(RectTransform* startTransform, Vector3 tarPos, int flyNum,
                                      std::function<void()> doneCallBack, PoolType poolType) {
  BattleServices::PlayAudio("coin");
  // The drawn count replaces -1 before use, because the delay of doneCallBack below is computed
  // from it too.
  if (flyNum == -1) flyNum = Random::Range(1, 5);
  if (startTransform) {
    Vector3 start = startTransform->position();
    for (int i = 0; i < flyNum; ++i) {
      GameObject* coin = GamePoolManager::Instance()->GetObjByPoolType(poolType, Common::LevelSceneTrans());
      if (!coin) continue;
      Transform* t = coin->rectTransform() ? coin->rectTransform() : coin->transform();
      t->SetParent(startTransform, true);
      t->SetLocalPosition({1, 1, 1});
      t->SetLocalScale(Vector3::One());
      // A coin taken from the pool comes back inactive: show it again.
      coin->SetActive(true);
      Vector3 burst = start + startTransform->right() * Random::Range(-0.5f, 0.5f) +
                      startTransform->up() * Random::Range(-1.0f, 1.0f);
      // The callbacks hold a handle instead of the raw pointer: the coin can be destroyed between
      // the moves, and the chain then ends quietly.
      Handle<Transform> coinTrans(t);
      Tweens::Move(t, burst, 0.2f).WithDelay(static_cast<float>(i) * 0.1f).OnComplete([coinTrans, tarPos] {
        if (!coinTrans) return;
        Tweens::Move(coinTrans.Get(), tarPos, 0.5f).WithDelay(0.1f).OnComplete([coinTrans] {
          if (!coinTrans) return;
          // Parked in the world's hidden spot, where the pool looks for free coins.
          coinTrans->SetPosition(Common::HidePos);
          coinTrans->gameObject()->SetActive(false);
        });
      });
    }
  }
  // Timed by flyNum, not by the coins landing, so it also fires without a startTransform or when
  // the pool gave no coin.
  if (doneCallBack)
    Tweens::Counter(0, 100, 0.5f).WithDelay(static_cast<float>(flyNum) * 0.2f).OnComplete(std::move(doneCallBack));
}

}  // namespace sl
