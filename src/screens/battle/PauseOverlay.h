// The battle HUD's pause: the pause button, the Escape key and the window
// losing the player's attention stop the battle's time; the overlay offers
// resume, settings and the way home.
#pragma once

#include <functional>

#include "platform/scene/Object.h"

namespace sl {

class Button;
class GameObject;
class PanelContainer;

class PauseOverlay {
 public:
  // Widgets from the HUD's container; `home` leaves the battle as the HUD's
  // back button does.
  void Bind(PanelContainer* container, std::function<void()> home);
  // While the HUD is open the overlay watches the keys and the focus.
  void OnOpen();
  // A battle left while paused gets its time back.
  void OnClose();
  // "OnHandlePauseState": the overlay shows exactly while the battle is paused.
  void OnHandlePauseState(bool paused);

  void OnHandlePauseBtn();
  void OnHandleResumeBtn();
  void OnHandlePauseSettingBtn();
  void OnHandlePauseHomeBtn();

 private:
  void OnUpdaten();

  Handle<Button> pauseBtn;
  Handle<GameObject> pauseMask;
  Handle<Button> resumeBtn;
  Handle<Button> settingBtn;
  Handle<Button> homeBtn;
  std::function<void()> home_;
  bool watching_ = false;
  int focusLosses_ = 0;  // Application::focusLosses() as last seen
};

}  // namespace sl
