/*
 * Turns button clicks, the Escape key and lost focus into calls to BattlePause. The mask follows
 * the pause state message, not the clicks, so it also fits pauses begun elsewhere. OnOpen and
 * OnClose bracket the per-frame watch, and OnClose always lets time run again.
 */
#include "screens/battle/PauseOverlay.h"

#include "app/MonoUpdateManager.h"
#include "battle/BattlePause.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/common/ScreenWidgets.h"
#include "ui/PanelContainer.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl {

void PauseOverlay::Bind(PanelContainer* c, std::function<void()> home) {
  home_ = std::move(home);
  if (c) {
    pauseBtn = c->Get<Button>("PauseBtn");
    pauseMask = c->Get<GameObject>("PauseMask");
    resumeBtn = c->Get<Button>("ResumeBtn");
    settingBtn = c->Get<Button>("PauseSettingBtn");
    homeBtn = c->Get<Button>("PauseHomeBtn");
  }
  screens::BindClick(pauseBtn.Get(), [this] { OnHandlePauseBtn(); });
  screens::BindClick(resumeBtn.Get(), [this] { OnHandleResumeBtn(); });
  screens::BindClick(settingBtn.Get(), [this] { OnHandlePauseSettingBtn(); });
  screens::BindClick(homeBtn.Get(), [this] { OnHandlePauseHomeBtn(); });
}

void PauseOverlay::OnOpen() {
  // Takes the mask from the actual state, since no message need arrive on opening.
  OnHandlePauseState(BattlePause::IsPaused());
  // Focus losses from before the battle are taken as seen; otherwise the first update would pause
  // at once.
  focusLosses_ = Application::focusLosses();
  // Opening twice without closing must not register the update twice.
  if (!watching_) {
    MonoUpdateManager::RegisterUpdate(CallBack::Bind(this, &PauseOverlay::OnUpdaten));
    watching_ = true;
  }
}

// May be called repeatedly: the flag guards the removal, and resuming and hiding the mask can be
// repeated.
void PauseOverlay::OnClose() {
  if (watching_) {
    MonoUpdateManager::RemoveUpdate(CallBack::Bind(this, &PauseOverlay::OnUpdaten));
    watching_ = false;
  }
  BattlePause::Resume();
  OnHandlePauseState(false);
}

void PauseOverlay::OnHandlePauseState(bool paused) {
  if (GameObject* mask = pauseMask.Get()) mask->SetActive(paused);
}

void PauseOverlay::OnUpdaten() {
  // Losing the focus pauses once; coming back leaves the choice to the player.
  if (int losses = Application::focusLosses(); losses != focusLosses_) {
    focusLosses_ = losses;
    BattlePause::Pause();
  }
  // Escape toggles, unless the settings dialog over the overlay has it.
  if (Input::GetKeyDown(KeyCode::Escape) && !UiQuery::IsOpen(PanelType::SettingPanel)) {
    // Resume returns false when there was no pause to end, and then the same key press starts one.
    if (!BattlePause::Resume()) BattlePause::Pause();
  }
}

void PauseOverlay::OnHandlePauseBtn() {
  screens::PlayClick();
  BattlePause::Pause();
}

void PauseOverlay::OnHandleResumeBtn() {
  screens::PlayClick();
  BattlePause::Resume();
}

void PauseOverlay::OnHandlePauseSettingBtn() {
  screens::PlayClick();
  UIPanelManager::Instance()->OpenPanel(PanelType::SettingPanel);
}

void PauseOverlay::OnHandlePauseHomeBtn() {
  screens::PlayClick();
  // The way out runs on game time (the advertisement, the next battlefield).
  BattlePause::Resume();
  if (home_) home_();
}

}  // namespace sl
