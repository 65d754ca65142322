// The first screen of every run: signs the player in with the account
// service, waits for its age-compliance answer, then turns a spinner for
// five seconds of game time and hands over to the navigation bar and the
// home screen, with the current campaign level laid out behind them.
#pragma once

#include <memory>
#include <string>

#include "app/Timer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/BasePanel.h"

namespace sl {

class LoadingPanel : public BasePanel {
 public:
  // False until the loading has handed over, then true for the rest of the
  // run (a battle started directly from the command line sets it too). The
  // splash advertisement shows only while it is false. It is Common's
  // GameStart, which the ad manager reads without knowing this screen.
  static bool& GameStart;

  std::shared_ptr<Timer> timer;  // the spinner's
  float totalTime = 5.0f;
  Handle<RectTransform> progressTrans;
  Handle<Button> closeBtn;
  Handle<Button> ageBtn;
  Handle<Button> loginBtn;
  Handle<GameObject> tipAnchorObj;
  std::string userIdentifier;

  void OnAwaken() override;
  void Init() override;
  void OnOpenPanel() override;
  void RefreshPanel() override;
  void ClosePanel() override;
  void Dispose() override;

 private:
  void InitSDK();
  void CheckAccount();
  void OnHandleLoginBtn();
  void ComplianceCallBack(int code, const std::string& str);
  void SetLoginState(bool state);
  void StartLoading();
  void OnHandleAgeBtn();
  void OnHandleCloseBtn();
};

}  // namespace sl
