// The panels of the game, the UI layers they are built under and what
// closing does to them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl {

enum class PanelType : int {
  None = 0,
  GamePanel = 1,
  CelebratePanel = 2,
  SettingPanel = 3,
  LoadingPanel = 4,
  TipPanel = 5,
  NovicePanel = 6,
  DiePanel = 7,
  SignPanel = 8,
  ShopPanel = 9,
  RatePanel = 10,
  BattlePanel = 11,
  CharacterPanel = 12,
  LackPanel = 13,
  EquipPanel = 14,
  CommonPanel = 15,
  PVPPanel = 16,
  PVPSettlementPanel = 17,
  FriendRankPanel = 18,
  SidePanel = 19,
  NetworkPanel = 20,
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
