// The navigation bar as a player meets it: the equipment tab by level, the
// gold and the player shown at once, and the three tabs' selection.
#include "app/MessageManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ADManager.h"
#include "services/AtlasManager.h"
#include "support/HomeFixture.h"

namespace sl::test {
namespace {

// These tests bring up the bar with GoHome, press its buttons by name, and read the result back
// from the live scene objects. Tab gathers one tab's parts by path and Rise reads how far it has
// moved up, so the selection tests can compare a tab before, during and after its move. Game time
// has to be run between a press and a check of the final height, because the rise is animated.
// Gold and player texts are read with no frame in between.
struct TabParts {
  GameObject* root;
  Image* plate;
  Text* label;
};

// The name builds every path: "Shop" looks for TabBar/Shop, then ShopBtn and ShopBtn/ShopText
// below it. A part that isn't found comes back null, so callers check before reading.
TabParts Tab(const std::string& name) {
  GameObject* root = nullptr;
  if (BaseLogic* logic = UIPanelManager::Instance()->GetLogic(PanelType::CommonPanel))
    if (Transform* t = logic->uiPanel->panelObj->transform()->Find("TabBar/" + name)) root = t->gameObject();
  if (!root) return {nullptr, nullptr, nullptr};
  Transform* btn = root->transform()->Find(name + "Btn");
  Transform* label = root->transform()->Find(name + "Btn/" + name + "Text");
  return {root, btn ? btn->gameObject()->GetComponent<Image>() : nullptr,
          label ? label->gameObject()->GetComponent<Text>() : nullptr};
}

// Reads root without a check, so the tab must have been found.
float Rise(const TabParts& tab) { return tab.root->rectTransform()->anchoredPosition.y; }

TEST_F(HomeTest, EquipmentTabShowsFromLevelThree) {
  // The second 2 follows 3 and 4: the tab must also disappear again when the level drops.
  struct Case {
    int level;
    bool shown;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {2, false}, {120, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ASSERT_NO_FATAL_FAILURE(GoHome(c.level));
    std::string why;
    EXPECT_EQ(Tap(host, "EquipBtn", &why), c.shown) << why;
  }
}

TEST_F(HomeTest, GoldAndPlayerShowAtOnceWhileTheBarIsOpen) {
  ASSERT_NO_FATAL_FAILURE(GoHome(1));
  UserDataManager* user = UserDataManager::Instance();
  // Running expected total: from 0 the bar would have to read 250, then 150, then 1000150.
  int start = user->TotalGold();
  EXPECT_EQ(TextOf("GoldNum"), std::to_string(start));
  // No frame runs between the change and the look: the bar hears the profile.
  for (int delta : {250, -100, 1000000}) {
    user->UpdateGold(delta);
    start += delta;
    EXPECT_EQ(TextOf("GoldNum"), std::to_string(start));
  }

  ConfigData* config = ConfigData::Instance();
  // A missing icon, image or sprite gives an empty name, which fails the comparison instead of
  // crashing. The bar itself must already be built.
  auto icon = [] {
    auto* logic = UIPanelManager::Instance()->GetLogic(PanelType::CommonPanel);
    auto* t = logic->uiPanel->panelObj->transform()->Find("TopBar/PlayerBtn/PlayerIcon");
    auto* image = t ? t->gameObject()->GetComponent<Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string();
  };
  EXPECT_EQ(TextOf("PlayerName"), config->GetPlayerNameByID(user->PlayerNameId()));
  EXPECT_EQ(icon(), config->GetHeadIcon(user->HeadID()));
  int name = config->GetRandomID(user->PlayerNameId());
  user->UpdatePlayerNameId(name);
  user->UpdateHeadID(3);
  MessageManager::BroadMessage("OnHandleRefreshPlayer");
  EXPECT_EQ(TextOf("PlayerName"), config->GetPlayerNameByID(name));
  // Two empty names would also compare equal, so the text is checked on its own.
  EXPECT_FALSE(TextOf("PlayerName").empty());
  EXPECT_EQ(icon(), config->GetHeadIcon(3));
}

TEST_F(HomeTest, TabSelectionColoursLabelsAndRise) {
  ASSERT_NO_FATAL_FAILURE(GoHome(3));
  const char* names[] = {"Shop", "Battle", "Equip"};
  // Checks all three tabs, so the previously selected one must have dropped back completely.
  auto expectSelected = [&](const std::string& selected) {
    for (const char* n : names) {
      SCOPED_TRACE(std::string(n) + " with " + selected + " selected");
      TabParts tab = Tab(n);
      ASSERT_TRUE(tab.root && tab.plate && tab.label);
      bool on = selected == n;
      EXPECT_EQ(tab.plate->color, on ? Color(1, 1, 1, 1) : Color(0, 0, 0, 0));
      EXPECT_EQ(tab.label->enabled(), on);
      EXPECT_FLOAT_EQ(Rise(tab), on ? 34.0f : 0.0f);
    }
  };
  host.RunGameSeconds(0.25f);
  expectSelected("Battle");

  // Each step starts where the last ended. Shop appears twice because it leaves home open when
  // pressed from there, but doesn't bring it back after Equip closed it.
  struct Step {
    const char* tap;
    int clicks;  // -1: the screen it opens makes sounds of its own
    bool home;
    PanelType opens;
  } steps[] = {{"ShopBtn", 1, true, PanelType::None},
               {"EquipBtn", -1, false, PanelType::EquipPanel},
               {"ShopBtn", 1, false, PanelType::None},
               {"BattleBtn", 1, true, PanelType::None}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    // Drops the three letters of "Btn": "ShopBtn" gives "Shop".
    std::string tab = std::string(s.tap).substr(0, std::string(s.tap).size() - 3);
    int clicks = Clicks();
    TapOrFail(s.tap);
    if (s.clicks >= 0) {
      EXPECT_EQ(Clicks(), clicks + s.clicks);
    }
    // Halfway through the rise, then there after 0.2 s.
    host.RunGameSeconds(0.08f);
    float mid = Rise(Tab(tab));
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 34.0f);
    // 0.08 + 0.15 = 0.23 s, just past the end of the rise.
    host.RunGameSeconds(0.15f);
    expectSelected(tab);
    EXPECT_EQ(UiQuery::IsOpen(PanelType::GamePanel), s.home);
    if (s.opens != PanelType::None && Resources::Exists("Panel/" + EnumName(s.opens))) {
      EXPECT_TRUE(UiQuery::IsOpen(s.opens));
    }
  }
  if (Resources::Exists("Panel/EquipPanel")) {
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::EquipPanel));
  }
}

TEST_F(HomeTest, ReopeningTheBarSelectsTheBattleTabAgain) {
  ASSERT_NO_FATAL_FAILURE(GoHome(3));
  TapOrFail("EquipBtn");
  // Lets Equip rise fully first, so its 0 after reopening shows it was lowered.
  host.RunGameSeconds(0.3f);
  ASSERT_FALSE(UiQuery::IsOpen(PanelType::GamePanel));
  ASSERT_NO_FATAL_FAILURE(GoHome(3));
  host.RunGameSeconds(0.3f);
  EXPECT_FLOAT_EQ(Rise(Tab("Battle")), 34.0f);
  EXPECT_FLOAT_EQ(Rise(Tab("Equip")), 0.0f);
  EXPECT_TRUE(Tab("Battle").label->enabled());
  if (Resources::Exists("Panel/EquipPanel")) {
    EXPECT_FALSE(UiQuery::IsOpen(PanelType::EquipPanel));
  }
  // Only the bar's own banner hide: the open asked for no banner.
  EXPECT_FALSE(ADManager::Instance()->bannerShowState);
}

}  // namespace
}  // namespace sl::test
