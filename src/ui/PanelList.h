// Every panel of the game, declared once. The enums PanelType and
// PanelBtnType, their name tables and the screens' logic classes are all
// made from these lists, so a new screen is one line here, its view class
// (named like its type, SL_REGISTER_PANEL) and its template, plus its record
// in the registry asset "Configs/PanelConfig" (which says where it is built
// and what closing does; the UI tests print the record a new line lacks).
#pragma once

// A screen: its panel type and value, its button group and the group's value,
// and its logic class. The logic only owns the group in the router: the view
// binds its buttons to its own handlers.
#define SL_SCREENS(SCREEN)                                                  \
  SCREEN(GamePanel, 1, GamePanel, 300, GameLogic)                           \
  SCREEN(CelebratePanel, 2, CelebratePanel, 200, CelebrateLogic)            \
  SCREEN(SettingPanel, 3, SettingPanel, 400, SettingLogic)                  \
  SCREEN(LoadingPanel, 4, LoadingPanel, 100, LoadingLogic)                  \
  SCREEN(TipPanel, 5, TipPanel, 500, TipLogic)                              \
  SCREEN(RatePanel, 10, RatePanel, 900, RateLogic)                          \
  SCREEN(BattlePanel, 11, BattlePanel, 1000, BattleLogic)                   \
  SCREEN(CharacterPanel, 12, CharacterPanel, 1100, CharacterLogic)          \
  SCREEN(LackPanel, 13, LackPanel, 1200, LackLogic)                         \
  SCREEN(EquipPanel, 14, EquipPanel, 1300, EquipLogic)                      \
  SCREEN(CommonPanel, 15, CommonPanel, 1400, CommonLogic)                   \
  SCREEN(PVPPanel, 16, PVPPanel, 1500, PVPLogic)                            \
  SCREEN(PVPSettlementPanel, 17, PVPSettlementPanel, 1600, PVPSettlementLogic) \
  SCREEN(FriendRankPanel, 18, RankPanel, 1700, FriendRankLogic)             \
  SCREEN(SidePanel, 19, SidePanel, 1800, SideLogic)                         \
  SCREEN(NetworkPanel, 20, NetworkPanel, 1900, NetworkLogic)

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
