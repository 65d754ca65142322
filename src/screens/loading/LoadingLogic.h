// Logic of the loading screen: it owns the button group and nothing else;
// the view binds its buttons to its own handlers.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class LoadingLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override;
  void OnHandleCallBack(PanelBtnType type) override;
};

}  // namespace sl
