// The logic of the PVP settlement screen: owns its button group, which has
// no buttons of its own to route.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class PVPSettlementLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::PVPSettlementPanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
