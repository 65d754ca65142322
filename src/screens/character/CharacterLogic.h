// The character screen's logic: it owns the screen's button group, whose
// handler has nothing to do (the view binds its buttons itself).
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class CharacterLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = PanelBtnType::CharacterPanel; }
  void OnHandleCallBack(PanelBtnType) override {}
};

}  // namespace sl
