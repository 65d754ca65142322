#include "sim/BattleView.h"
#include "sim/PointerDriver.h"
#include "sim/SimPlayer.h"

namespace sl {

void ScriptPlayer::Act(BattleView& battle, PointerDriver& pointer) {
  // A cut of a road that is not there is skipped; the next action goes ahead.
  while (next_ < script_.actions.size() && script_.actions[next_].t <= battle.BattleTime()) {
    const SimAction& a = script_.actions[next_++];
    if (a.kind == SimAction::Drag) {
      pointer.Drag(a.from, a.to);
      return;
    }
    if (pointer.Cut(a.from, a.to)) return;
  }
}

}  // namespace sl
