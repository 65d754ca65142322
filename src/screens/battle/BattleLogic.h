// The battle HUD's logic: owns its button group; the view handles its own buttons.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class BattleLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::BattlePanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
