// The troop-equipment screen's logic: it owns the screen's button group,
// whose handler has nothing to do (the view binds its buttons itself).
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class EquipLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::EquipPanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
