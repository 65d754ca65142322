// Every panel of the game, declared once. The enums PanelType and
// PanelBtnType, their name tables, the screens' logic classes and the panel
// registry "Configs/PanelConfig" (written into the build's assets by
// tablegen --panels) are all made from these lists, so a new screen is one
// line here, its view class (named like its type, SL_REGISTER_PANEL) and its
// template "Panel/<type>".
#pragma once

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
