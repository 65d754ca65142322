// Button values, grouped in hundreds: each panel's logic owns one group and
// hears every value inside it.
#pragma once

#include <string>

namespace sl {

enum class PanelBtnType : int {
  None = 0,
  LoadingPanel = 100,
  CelebratePanel = 200,
  SongPanel_GoldBtn = 201,
  GamePanel = 300,
  SettingPanel = 400,
  TipPanel = 500,
  DiePanel = 600,
  ShopPanel = 700,
  SignPanel = 800,
  RatePanel = 900,
  BattlePanel = 1000,
  CharacterPanel = 1100,
  LackPanel = 1200,
  EquipPanel = 1300,
  CommonPanel = 1400,
  PVPPanel = 1500,
  PVPSettlementPanel = 1600,
  RankPanel = 1700,
  SidePanel = 1800,
  NetworkPanel = 1900,
};

// The value's name, or its number when it has none (1001 -> "1001").
std::string EnumName(PanelBtnType value);

}  // namespace sl
