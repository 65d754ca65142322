/*
 * Takes the player from opening to the home screen through a chain of asynchronous answers: the
 * account query, a login if there is no account, the compliance check, and at last a timed
 * spinner. CheckAccount is the junction, since both InitSDK and a successful login pass through
 * it, and it alone starts the compliance check. ComplianceCallBack then decides whether loading
 * starts. The service's answers are wrapped in WhileBuilt because they may come after the view is
 * gone, while the timer is held in a member and cancelled on close and on disposal.
 */
#include "screens/loading/LoadingPanel.h"

#include <algorithm>
#include <vector>

#include "BuildSettings.h"
#include "app/Common.h"
#include "app/Strings.h"
#include "battle/GameCtrl.h"
#include "platform/account/SimulatedAccountService.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "screens/common/ScreenWidgets.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"

namespace sl {

SL_REGISTER_PANEL(LoadingPanel);

// This binds a reference and makes no copy, so the assignment in StartLoading changes
// Common::GameStart itself.
bool& LoadingPanel::GameStart = Common::GameStart;

namespace {
const char* const kLoginScope = "public_profile";
constexpr float kSpinDegreesPerSecond = 100.0f;
// Compliance answers that send the player back to the login.
const std::vector<int> kSignInAgainCodes = {1000, 1001, 1050, 1100, 9002};
}  // namespace

void LoadingPanel::OnAwaken() {
  BasePanel::OnAwaken();
  PanelContainer* c = panelContainer.Get();
  if (!c) return;
  progressTrans = c->Get<RectTransform>("Progress");
  closeBtn = c->Get<Button>("CloseBtn");
  ageBtn = c->Get<Button>("AgeBtn");
  loginBtn = c->Get<Button>("LoginBtn");
  tipAnchorObj = c->Get<GameObject>("TipAnchor");
  screens::BindClick(ageBtn.Get(), [this] { OnHandleAgeBtn(); });
  screens::BindClick(closeBtn.Get(), [this] { OnHandleCloseBtn(); });
  screens::BindClick(loginBtn.Get(), [this] { OnHandleLoginBtn(); });
}

void LoadingPanel::Init() {
  BasePanel::Init();
  if (loginBtn) Tweens::Scale(loginBtn->transform(), 1.1f, 1.0f).Loop(-1, LoopMode::Yoyo);
}

void LoadingPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  InitSDK();
}

void LoadingPanel::RefreshPanel() { BasePanel::RefreshPanel(); }

// Closing early also calls off the handover, because the spinner and the opening of the next
// panels share one timer. The timer's finish callback comes through here too, so `timer` is
// already empty when the next panel opens.
void LoadingPanel::ClosePanel() {
  BasePanel::ClosePanel();
  Timer::Cancel(timer);
  timer.reset();
}

void LoadingPanel::Dispose() {
  BasePanel::Dispose();
  // The service must not call into a view that is gone.
  SimulatedAccountService::SetComplianceCallback(nullptr);
  // The timer's callbacks capture a bare `this` without WhileBuilt, so the timer must be cancelled
  // before the view goes.
  Timer::Cancel(timer);
  timer.reset();
}

void LoadingPanel::InitSDK() {
  AccountConfig config;
  config.clientId = build::kAccountClientId;
  config.clientToken = build::kAccountClientToken;
  config.debugLog = true;
  config.complianceSwitchAccount = false;
  config.complianceAgeRange = true;
  SimulatedAccountService::Initialize(config);
  // The service answers a frame or more later: an answer that arrives after
  // this view was disposed is dropped.
  SimulatedAccountService::SetComplianceCallback(
      WhileBuilt([this](int code, const std::string& str) { ComplianceCallBack(code, str); }));
  // This comes last because the query may lead straight to a compliance check, whose answer
  // arrives through the callback set just above.
  CheckAccount();
}

// A query ends in one of three ways: a failure asks again, a known account goes on to the
// compliance check with the login button hidden, and no account logs out and shows the button.
void LoadingPanel::CheckAccount() {
  SimulatedAccountService::QueryCurrentAccount(WhileBuilt([this](const AccountQueryResult& r) {
    if (!r.ok) {
      CheckAccount();  // never shown to the player: asked again at once
      return;
    }
    if (r.hasAccount) {
      SetLoginState(false);
      userIdentifier = r.account.unionId;
      SimulatedAccountService::StartComplianceCheck(userIdentifier);
      return;
    }
    SimulatedAccountService::Logout();
    SetLoginState(true);
  }));
}

void LoadingPanel::OnHandleLoginBtn() {
  SimulatedAccountService::Login({kLoginScope}, WhileBuilt([this](const LoginResult& r) {
    if (r.status != LoginStatus::Succeeded) {
      OnHandleLoginBtn();  // a cancel or a failure asks the player again
      return;
    }
    userIdentifier = r.account.unionId;
    // Success does not start the compliance check directly. The account is queried again, so a
    // fresh login and a remembered one take the same path, and userIdentifier is set again from
    // that query.
    CheckAccount();
  }));
}

// Codes fall into three groups: may play starts the spinner, a code in kSignInAgainCodes logs out
// and brings back the login button, and no network only shows a tip. For example, 1050 is in the
// list, so it ends at the login button. Any other code leaves the screen as it is.
void LoadingPanel::ComplianceCallBack(int code, const std::string&) {
  if (code == ComplianceCode::kMayPlay) {
    StartLoading();
    return;
  }
  if (std::find(kSignInAgainCodes.begin(), kSignInAgainCodes.end(), code) != kSignInAgainCodes.end()) {
    SimulatedAccountService::Logout();
    SetLoginState(true);
    return;
  }
  if (code == ComplianceCode::kNoNetwork) {
    UIPanelManager::Instance()->ShowTip(Strings::Get("tip.network_error"));
  }
}

void LoadingPanel::SetLoginState(bool state) {
  screens::SetShown(loginBtn.Get(), state);
}

void LoadingPanel::StartLoading() {
  // A second "may play" answer restarts the wait. Without the cancel, two timers would run and
  // each would do the handover.
  Timer::Cancel(timer);
  timer = Timer::Register(
      totalTime,
      [this] {
        ClosePanel();
        UIPanelManager::Instance()->OpenPanel(PanelType::CommonPanel);
        GameCtrl::Instance()->GameReady(-1);
        // Set last, so the flag stays false until the loading screen is closed and the next panel
        // and the battlefield have been asked for.
        GameStart = true;
      },
      [this](float) {
        // The turn is scaled by the frame time, so the speed does not depend on the frame rate: a
        // frame of 0.02 s turns the spinner by 2 degrees.
        if (RectTransform* spinner = progressTrans.Get())
          spinner->SetLocalRotation(spinner->localRotation() *
                                    Quaternion::Euler({0, 0, -kSpinDegreesPerSecond * Time::deltaTime()}));
      });
}

void LoadingPanel::OnHandleAgeBtn() {
  screens::PlayClick();
  if (tipAnchorObj) tipAnchorObj->SetActive(true);
}

void LoadingPanel::OnHandleCloseBtn() {
  screens::PlayClick();
  if (tipAnchorObj) tipAnchorObj->SetActive(false);
}

}  // namespace sl
