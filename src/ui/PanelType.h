// The panels of the game, the UI layers they are built under and what
// closing does to them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/PanelList.h"

namespace sl {

enum class PanelType : int {
  None = 0,
#define SL_PANEL_TYPE(type, value, ...) type = value,
  SL_SCREENS(SL_PANEL_TYPE) SL_CLASSLESS_PANELS(SL_PANEL_TYPE)
#undef SL_PANEL_TYPE
};

enum class PanelLayer : int {
  FirstLayer = 0,
  SeondLayer = 1,
  ThirdLayer = 2,
  RankLayer = 3,
};

enum class PanelCloseType : int {
  Hide = 0,     // deactivated and parked, kept for the next open
  Destroy = 1,  // logic and view are thrown away
};

// The value's name, or its number when it has none. Log texts use it, and a
// panel's view class is the class named like its type.
std::string EnumName(PanelType value);
std::string EnumName(PanelLayer value);
std::string EnumName(PanelCloseType value);

// The value with this name; none for a name that is not one of them.
std::optional<PanelType> PanelTypeNamed(std::string_view name);
std::optional<PanelLayer> PanelLayerNamed(std::string_view name);
std::optional<PanelCloseType> PanelCloseTypeNamed(std::string_view name);

}  // namespace sl
