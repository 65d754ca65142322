/*
 * Runs the reachability check behind one button. A tap hides the button, swaps the tip and sends
 * the request; the answer either closes the dialog and broadcasts the result, or restores the tip
 * and the button for another try.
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
// Tell apart the two callbacks this panel hands to a single request.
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
  // Each opening starts from the disconnected text, since the last check may have left the
  // checking one.
  SetTip(netTip);
}

void NetworkPanel::OnHandleAgainBtn() {
  // Hidden while the check runs, so one check runs at a time.
  screens::SetShown(againBtn.Get(), false);
  screens::PlayClick();
  SetTip(tip2);
  // An answer that arrives after this view is gone is still told.
  auto close = WhileBuilt([this] {
    // The button comes back before the panel closes, or the next opening would have none to press.
    screens::SetShown(againBtn.Get(), true);
    ClosePanel();
  });
  auto reached = [close](const std::any&) {
    close();
    MessageManager::BroadMessage("OnHandleCheckState", false);
  };
  // Guarded as a whole, unlike success: a failure only touches this view's widgets, so once they
  // are gone nothing is left to do.
  auto failed = WhileBuilt([this](const std::string&) {
    SetTip(netTip);
    screens::SetShown(againBtn.Get(), true);
  });
  AssetBundleManager::Instance()->HttpSend(reachabilityUrl, AssetContentType::String,
                                           ObjectCallBack::Keyed(this, kReached, reached), {},
                                           StringCallBack::Keyed(this, kFailed, failed));
}

void NetworkPanel::SetTip(const std::string& key) {
  if (Text* t = tipText.Get()) t->SetKey(key);
}

}  // namespace sl
