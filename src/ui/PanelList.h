// Every panel of the game, declared once. The enums PanelType and
// PanelBtnType, their name tables, the screens' logic classes and the panel
// registry "Configs/PanelConfig" (written into the build's assets by
// tablegen --panels) are all made from these lists, so a new screen is one
// line here, its view class (named like its type, SL_REGISTER_PANEL) and its
// template "Panel/<type>".
#pragma once

#include <initializer_list>

// A screen: its panel type and value, its button group and the group's value,
// its logic class, the UI layer it is built under (the game's names,
// SeondLayer included) and what closing does (Hide keeps it built for the
// next opening, Destroy builds it anew each time). The logic only owns the
// group in the router: the view binds its buttons to its own handlers. The
// registry keeps the lines in this order.
#define SL_SCREENS(SCREEN)                                                                       \
  SCREEN(LoadingPanel, 4, LoadingPanel, 100, LoadingLogic, ThirdLayer, Destroy)                  \
  SCREEN(CommonPanel, 15, CommonPanel, 1400, CommonLogic, SeondLayer, Hide)                      \
  SCREEN(GamePanel, 1, GamePanel, 300, GameLogic, FirstLayer, Hide)                              \
  SCREEN(BattlePanel, 11, BattlePanel, 1000, BattleLogic, FirstLayer, Hide)                      \
  SCREEN(CelebratePanel, 2, CelebratePanel, 200, CelebrateLogic, FirstLayer, Hide)               \
  SCREEN(PVPPanel, 16, PVPPanel, 1500, PVPLogic, FirstLayer, Hide)                               \
  SCREEN(PVPSettlementPanel, 17, PVPSettlementPanel, 1600, PVPSettlementLogic, FirstLayer, Hide) \
  SCREEN(EquipPanel, 14, EquipPanel, 1300, EquipLogic, FirstLayer, Hide)                         \
  SCREEN(CharacterPanel, 12, CharacterPanel, 1100, CharacterLogic, ThirdLayer, Hide)             \
  SCREEN(SettingPanel, 3, SettingPanel, 400, SettingLogic, ThirdLayer, Hide)                     \
  SCREEN(SidePanel, 19, SidePanel, 1800, SideLogic, ThirdLayer, Hide)                            \
  SCREEN(LackPanel, 13, LackPanel, 1200, LackLogic, ThirdLayer, Hide)                            \
  SCREEN(RatePanel, 10, RatePanel, 900, RateLogic, ThirdLayer, Hide)                             \
  SCREEN(NetworkPanel, 20, NetworkPanel, 1900, NetworkLogic, ThirdLayer, Hide)                   \
  SCREEN(FriendRankPanel, 18, RankPanel, 1700, FriendRankLogic, RankLayer, Hide)                 \
  SCREEN(TipPanel, 5, TipPanel, 500, TipLogic, RankLayer, Hide)

// Panel types the game names but has no classes for (the controller opens
// DiePanel, which builds nothing).
#define SL_CLASSLESS_PANELS(PANEL) \
  PANEL(NovicePanel, 6)            \
  PANEL(DiePanel, 7)               \
  PANEL(SignPanel, 8)              \
  PANEL(ShopPanel, 9)

// Button values that are not a screen's group: the groups of the classless
// panels, and single buttons inside a group.
#define SL_OTHER_BUTTONS(BUTTON) \
  BUTTON(SongPanel_GoldBtn, 201) \
  BUTTON(DiePanel, 600)          \
  BUTTON(ShopPanel, 700)         \
  BUTTON(SignPanel, 800)

// The lists' own rules, checked as the game compiles: a repeated value would
// build and then open the wrong screen or send a press to the wrong logic.

namespace sl::panel_list {

constexpr bool Distinct(std::initializer_list<int> values) {
  for (const int* a = values.begin(); a != values.end(); ++a)
    for (const int* b = a + 1; b != values.end(); ++b)
      if (*a == *b) return false;
  return true;
}

constexpr bool NoneIs(std::initializer_list<int> values, int forbidden) {
  for (int v : values)
    if (v == forbidden) return false;
  return true;
}

constexpr bool AllHundreds(std::initializer_list<int> values) {
  for (int v : values)
    if (v <= 0 || v % 100 != 0) return false;
  return true;
}

#define SL_LIST_PANEL_VALUE(type, value, ...) value,
#define SL_LIST_GROUP_VALUE(type, value, group, groupValue, ...) groupValue,
#define SL_LIST_GROUP_HUNDRED(type, value, group, groupValue, ...) groupValue / 100,
#define SL_LIST_BUTTON_VALUE(name, value) value,
static_assert(Distinct({SL_SCREENS(SL_LIST_PANEL_VALUE) SL_CLASSLESS_PANELS(SL_LIST_PANEL_VALUE)}),
              "two panels of the list share a PanelType value");
static_assert(NoneIs({SL_SCREENS(SL_LIST_PANEL_VALUE) SL_CLASSLESS_PANELS(SL_LIST_PANEL_VALUE)}, 0),
              "PanelType value 0 is None");
static_assert(AllHundreds({SL_SCREENS(SL_LIST_GROUP_VALUE)}), "a screen's button group is a multiple of 100");
static_assert(Distinct({SL_SCREENS(SL_LIST_GROUP_HUNDRED)}), "two screens share a button group");
static_assert(Distinct({SL_SCREENS(SL_LIST_GROUP_VALUE) SL_OTHER_BUTTONS(SL_LIST_BUTTON_VALUE)}),
              "two buttons of the list share a PanelBtnType value");
#undef SL_LIST_PANEL_VALUE
#undef SL_LIST_GROUP_VALUE
#undef SL_LIST_GROUP_HUNDRED
#undef SL_LIST_BUTTON_VALUE

}  // namespace sl::panel_list
