// Logic of the friend rank dialog: it owns the button group and nothing else; the
// view binds its buttons to its own handlers.
#pragma once

#include "ui/BaseLogic.h"

namespace sl {

class FriendRankLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override;
  void OnHandleCallBack(PanelBtnType type) override;
};

}  // namespace sl
