/*
 * Holds the one observer pointer that SL_BATTLE_EVENT reads; it is not owned here, and the
 * engine-reset hook clears it.
 */
#include "battle/BattleEvents.h"

#include "platform/engine/Engine.h"

namespace sl {

namespace {
BattleObserver* g_observer = nullptr;
}

SL_ON_ENGINE_RESET([] { g_observer = nullptr; });

void BattleEvents::SetObserver(BattleObserver* observer) { g_observer = observer; }
BattleObserver* BattleEvents::Observer() { return g_observer; }

}  // namespace sl
