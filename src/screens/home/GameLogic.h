// The home screen's logic: owns the home buttons' group in the router. The
// view binds its buttons to its own handlers, so the group's handler is empty.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class GameLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::GamePanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
