// The lack-of-gold dialog: a rewarded video pays 1000 gold once it has been
// watched; closing or declining costs nothing.
#pragma once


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

};

}  // namespace sl
