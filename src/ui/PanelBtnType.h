// Button values, grouped in hundreds: each panel's logic owns one group and
// hears every value inside it.
#pragma once

#include <string>

#include "ui/PanelList.h"

namespace sl {

enum class PanelBtnType : int {
  None = 0,
#define SL_SCREEN_GROUP(type, value, group, groupValue, ...) group = groupValue,
#define SL_BUTTON(name, value) name = value,
  SL_SCREENS(SL_SCREEN_GROUP) SL_OTHER_BUTTONS(SL_BUTTON)
#undef SL_SCREEN_GROUP
#undef SL_BUTTON
};

// The value's name, or its number when it has none (1001 -> "1001").
std::string EnumName(PanelBtnType value);

}  // namespace sl
