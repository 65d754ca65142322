// The logic of the PVP matching screen: owns its button group, which has no
// buttons of its own to route.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class PVPLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::PVPPanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
