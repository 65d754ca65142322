// The screens' logic classes (GameLogic, BattleLogic, ...), one per line of
// the panel list. A logic owns its screen's button group in the router and
// handles nothing there: every view binds its buttons to its own handlers.
#pragma once

#include "ui/BaseLogic.h"
#include "ui/PanelList.h"

namespace sl {

template <PanelBtnType Group>
class GroupLogic : public BaseLogic {
 public:
  void SetLogicBtnType() override { btnType = Group; }
  void OnHandleCallBack(PanelBtnType) override {}
};

#define SL_SCREEN_LOGIC(type, value, group, groupValue, logic, ...) \
  class logic final : public GroupLogic<PanelBtnType::group> {};
SL_SCREENS(SL_SCREEN_LOGIC)
#undef SL_SCREEN_LOGIC

}  // namespace sl
