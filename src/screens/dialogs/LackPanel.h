// The lack-of-gold dialog: a rewarded video pays 1000 gold once it has been
// watched; closing or declining costs nothing.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "ui/BasePanel.h"

namespace sl {

class LackPanel : public BasePanel {
 public:
  static constexpr int kRewardGold = 1000;

  Handle<Button> closeBtn;
  Handle<Button> adBtn;
  Handle<Button> hideBtn;

  void OnAwaken() override;

  void OnHandleCloseBtn();
  void OnHandleADBtn();
  void OnHandleHideBtn();

 private:
  // Lets a reward that arrives after this view is gone still pay.
  std::shared_ptr<LackPanel*> self_ = std::make_shared<LackPanel*>(this);
};

}  // namespace sl
