/*
 * Repeats a reachability request when the player asks and reports the result. A press hides the
 * button, and either answer brings it back; success also closes the dialog and broadcasts the new
 * state. Both answers reach the view through a weak pointer, as it may be gone by then.
 */
#include "screens/dialogs/NetworkPanel.h"

#include <any>
#include <cstdint>

#include "BuildSettings.h"
#include "app/MessageManager.h"
#include "screens/common/ScreenWidgets.h"
#include "services/AssetBundleManager.h"
#include "ui/PanelClassRegistry.h"

namespace sl {

SL_REGISTER_PANEL(NetworkPanel);

namespace {
// Both callbacks are bound to the same owner, so differing keys tell them apart.
constexpr std::uintptr_t kReached = 1, kFailed = 2;
}  // namespace

NetworkPanel::NetworkPanel() : reachabilityUrl(build::kReachabilityUrl) {}

void NetworkPanel::OnAwaken() {
  BasePanel::OnAwaken();
  if (!panelContainer) return;
  tipText = panelContainer->Get<Text>("Tip");
  againBtn = panelContainer->Get<Button>("AgainBtn");
  screens::BindClick(againBtn.Get(), [this] { OnHandleAgainBtn(); });
}

void NetworkPanel::OnOpenPanel() {
  BasePanel::OnOpenPanel();
  // Each opening starts from the offline text, whatever an earlier check left there.
  SetTip(netTip);
}

void NetworkPanel::OnHandleAgainBtn() {
  // Hidden while the check runs, so one check runs at a time.
  screens::SetShown(againBtn.Get(), false);
  screens::PlayClick();
  SetTip(tip2);
  std::weak_ptr<NetworkPanel*> view = self_;
  auto reached = [view](const std::any&) {
    if (auto alive = view.lock()) {
      // Shown again before closing, so the button is there if this view is opened again.
      screens::SetShown((*alive)->againBtn.Get(), true);
      (*alive)->ClosePanel();
    }
    MessageManager::BroadMessage("OnHandleCheckState", false);
  };
  // A failure only changes the view, so with the view gone there is nothing to do.
  auto failed = [view](const std::string&) {
    if (auto alive = view.lock()) {
      (*alive)->SetTip((*alive)->netTip);
      screens::SetShown((*alive)->againBtn.Get(), true);
    }
  };
  AssetBundleManager::Instance()->HttpSend(reachabilityUrl, AssetContentType::String,
                                           ObjectCallBack::Keyed(this, kReached, reached), {},
                                           StringCallBack::Keyed(this, kFailed, failed));
}

void NetworkPanel::SetTip(const std::string& text) {
  if (Text* t = tipText.Get()) t->SetText(text);
}

}  // namespace sl
