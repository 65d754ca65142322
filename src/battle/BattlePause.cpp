#include "battle/BattlePause.h"

#include "app/MessageManager.h"
#include "battle/GameCtrl.h"
#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

namespace sl {
namespace {
bool g_paused = false;
float g_scale = 1.0f;  // the time scale the pause replaced

void Tell(bool paused) {
  // Battles without a HUD (the simulator, tools) have no one to tell.
  if (MessageManager::HasListeners("OnHandlePauseState"))
    MessageManager::BroadMessage<bool>("OnHandlePauseState", paused);
}
}  // namespace

SL_ON_ENGINE_RESET([] {
  g_paused = false;
  g_scale = 1.0f;
});

bool BattlePause::Pause() {
  if (g_paused || GameCtrl::Instance()->GameState != GameState::GameRunning) return false;
  // Time already stands still for the splash advertisement, which gives it
  // back when it closes: a pause taken under it would come back to a
  // running battle, and its resume would then stop time for good.
  if (Time::timeScale() == 0) return false;
  g_paused = true;
  g_scale = Time::timeScale();
  Time::SetTimeScale(0);
  Tell(true);
  return true;
}

bool BattlePause::Resume() {
  if (!g_paused) return false;
  g_paused = false;
  Time::SetTimeScale(g_scale);
  Tell(false);
  return true;
}

bool BattlePause::IsPaused() { return g_paused; }

}  // namespace sl
