// The navigation bar's logic: owns the bar's button group in the router. The
// view binds its tabs to its own handlers, so the group's handler is empty.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class CommonLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::CommonPanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
