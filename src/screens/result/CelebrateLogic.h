// The level result's logic: owns its button group; the view handles its own buttons.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class CelebrateLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::CelebratePanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
