/*
 * Walks a run from login to the equipment screen by polling every frame. It answers the login
 * prompt, presses the login button once, and clicks the equipment tab once both the common and the
 * game panel are open.
 */
#include "screens/equip/EquipDevOpener.h"

#include "platform/account/SimulatedAccountService.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UiQuery.h"

namespace sl {

SL_REGISTER_COMPONENT(EquipDevOpener);

namespace {
Button* ButtonAt(const char* path) {
  GameObject* go = GameObject::Find(path);
  // An inactive button counts as absent, so Update simply tries again on a later frame.
  return go && go->activeInHierarchy() ? go->GetComponent<Button>() : nullptr;
}
}  // namespace

void EquipDevOpener::Update() {
  // Signs in as a player would: the login button, then yes in the prompt.
  if (SimulatedAccountService::LoginPromptPending()) SimulatedAccountService::AnswerLoginPrompt(true);
  if (!done_ && !UiQuery::IsOpen(PanelType::CommonPanel))
    if (Button* login = ButtonAt("Game/UIRoot/ThirdLayer/LoadingPanel/LoginBtn")) {
      if (!pressedLogin_) login->onClick.Invoke();
      pressedLogin_ = true;
    }
  if (done_ || !UiQuery::IsOpen(PanelType::CommonPanel) || !UiQuery::IsOpen(PanelType::GamePanel)) return;
  GameObject* tab = GameObject::Find("Game/UIRoot/SecondLayer/CommonPanel/TabBar/Equip/EquipBtn");
  Button* button = tab ? tab->GetComponent<Button>() : nullptr;
  if (!button) return;
  // Set only after the button was found: a tab that is not there yet is looked up again next
  // frame.
  done_ = true;
  button->onClick.Invoke();
}

}  // namespace sl
