/*
 * Keeps the sign-in sheet in step with the account service. Each Refresh compares whether a login
 * waits with whether a sheet is up, then builds or removes one. The buttons only pass their answer
 * to the service, so the sheet goes at a following Refresh and not inside its own click.
 */
#include "platform/account/AccountSheet.h"

#include "platform/account/SimulatedAccountService.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace sl::AccountSheet {

namespace {

struct State {
  Handle<GameObject> sheet;
  bool missingSaid = false;
};
State& S() {
  static State s;
  return s;
}
SL_ON_ENGINE_RESET([] { S() = State{}; });

void Bind(GameObject* sheet, const char* path, bool signIn) {
  Transform* t = sheet->transform()->Find(path);
  // A missing child and a child without a Button are treated alike: the error is logged and the
  // other button is still bound.
  Button* button = t ? t->gameObject()->GetComponent<Button>() : nullptr;
  if (!button) {
    Log::Error(std::string("the sign-in sheet has no button ") + path);
    return;
  }
  button->onClick.AddListener([signIn] { SimulatedAccountService::AnswerLoginPrompt(signIn); });
}

void Build() {
  GameObject* sheet = Resources::Instantiate(kTemplate);
  if (!sheet) {
    // Without its sheet the prompt could never be answered: sign in as the
    // player would, once said.
    if (!S().missingSaid) Log::Error(std::string("the sign-in sheet is missing: ") + kTemplate);
    S().missingSaid = true;
    // Answering also ends the wait, so Refresh does not try to build the sheet again each frame.
    SimulatedAccountService::AnswerLoginPrompt(true);
    return;
  }
  Bind(sheet, "Sheet/SignInBtn", true);
  Bind(sheet, "Sheet/CancelBtn", false);
  S().sheet = sheet;
}

}  // namespace

void Refresh() {
  const bool waiting = SimulatedAccountService::LoginPromptPending();
  GameObject* sheet = S().sheet.Get();
  if (waiting && !sheet) {
    Build();
  } else if (!waiting && sheet) {
    Scene::Destroy(sheet);
    S().sheet = Handle<GameObject>();
  }
}

GameObject* Shown() { return S().sheet.Get(); }

}  // namespace sl::AccountSheet
