// The side-bar reward dialog: a claim button for a player who came in from
// the host's side bar, otherwise a button that points them there.
#pragma once

#include "platform/ui/Button.h"
#include "ui/BasePanel.h"

namespace sl {

class SidePanel : public BasePanel {
 public:
  static constexpr int kRewardGold = 500;

  Handle<Button> closeBtn;
  Handle<Button> claimBtn;
  Handle<Button> enterBtn;

  void OnAwaken() override;
  // On every opening: claim or enter, never both.
  void RefreshPanel() override;

  void OnHandleCloseBtn();
  void OnHandleClaimBtn();
  void OnHandleEnterBtn();
};

}  // namespace sl
