// What scripted runs and screen tests see of the UI: the open panels in
// opening order, tap points resolved through the canvases to screen pixels
// (and tapped through the real pointer path), and the text dump.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Common.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/ClasslessViews.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"
#include "ui/PanelClassRegistry.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

class QueryView : public BasePanel {};
// Gives the fixture panels a logic class that can be built but does nothing: it sets a button type
// and ignores callbacks, so a click shows up only through the listeners CountClicks adds.
class QueryLogic : public BaseLogic {
  void SetLogicBtnType() override { btnType = static_cast<PanelBtnType>(4500); }
  void OnHandleCallBack(PanelBtnType) override {}
};
// The initialiser is there for its side effect: it registers the name while the globals are set
// up, before a test body opens a panel.
const bool kRegistered = PanelClassRegistry::RegisterLogic<QueryLogic>("QueryLogic");

// Points the resource root at the fixture folder for its own lifetime. The old root is saved in
// the initialiser list, before the constructor body replaces it, and the destructor puts it back
// for later tests.
struct FixtureResources {
  FixtureResources() : previous(Resources::Root()) { Resources::SetRoot(test::FixturePath("uiquery")); }
  ~FixtureResources() { Resources::SetRoot(previous); }
  std::filesystem::path previous;
};

class UiQueryTest : public ::testing::Test {
 protected:
  // The defaults let TEST_F build the fixture without arguments, while UiQueryScreenTest passes
  // its own size. gtest makes a new fixture for each test, so host and clicks start afresh.
  explicit UiQueryTest(int width = 1080, int height = 1920)
      : host({.screenWidth = width, .screenHeight = height, .mainScene = "QueryScene"}) {
    test::ClasslessViews::Use<QueryView>();
    Common::OnAwaken();
  }
  UIPanelManager* manager() { return UIPanelManager::Instance(); }
  // Counts the clicks of every button of a panel, by the button's path.
  void CountClicks(PanelType type) {
    // The panel must have been opened already: the logic, its uiPanel and the panel object are
    // used here without a null check.
    GameObject* root = manager()->GetLogic(type)->uiPanel->panelObj.Get();
    for (Button* b : root->GetComponentsInChildren<Button>(true)) {
      std::string path = UiQuery::PathOf(b->gameObject());
      // The path is captured by value, as it was on registration. The map entry appears with the
      // first click, so clicks.size() counts the different buttons hit, and a button that was not
      // hit has no entry.
      b->onClick.AddListener([this, path] { ++clicks[path]; });
    }
  }

  // Must stay above host: members are built in declaration order and destroyed in reverse, so the
  // fixture root is in place before the host starts and until it is gone.
  FixtureResources resources;
  HeadlessHost host;
  std::map<std::string, int> clicks;
};

TEST_F(UiQueryTest, OpenPanelsFollowOpeningOrderAndLeaveOnHideAndDestroy) {
  EXPECT_TRUE(UiQuery::OpenPanels().empty());
  manager()->OpenPanel(PanelType::NovicePanel);
  manager()->OpenPanel(PanelType::DiePanel);
  manager()->OpenPanel(PanelType::SignPanel);
  manager()->OpenPanel(PanelType::NovicePanel);  // again: moves to the end
  EXPECT_EQ(UiQuery::OpenPanels(),
            (std::vector<PanelType>{PanelType::DiePanel, PanelType::SignPanel, PanelType::NovicePanel}));
  manager()->ClosePanel(PanelType::SignPanel);  // hidden
  manager()->ClosePanel(PanelType::DiePanel);   // destroyed
  EXPECT_EQ(UiQuery::OpenPanels(), (std::vector<PanelType>{PanelType::NovicePanel}));
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::SignPanel));
  manager()->OpenPanel(PanelType::SignPanel);
  manager()->OpenPanel(PanelType::DiePanel);  // built anew
  // Both ways of coming back put a panel at the end: SignPanel was only hidden and DiePanel was
  // destroyed, yet they follow NovicePanel in the order they were reopened.
  EXPECT_EQ(UiQuery::OpenPanels(),
            (std::vector<PanelType>{PanelType::NovicePanel, PanelType::SignPanel, PanelType::DiePanel}));
  // A type whose template is missing never counts as open.
  manager()->OpenPanel(PanelType::ShopPanel);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::ShopPanel));
}

TEST_F(UiQueryTest, MissingTemplateIsReportedOncePerType) {
  LogCapture log;
  manager()->OpenPanel(PanelType::ShopPanel);
  manager()->OpenPanel(PanelType::ShopPanel);
  manager()->DestroyPanel(PanelType::ShopPanel);
  manager()->OpenPanel(PanelType::ShopPanel);
  // Three opens fail here, the last one after a DestroyPanel, and each message still appears once;
  // destroying the panel does not reset the report.
  EXPECT_EQ(log.CountExact("the panel is null" + EnumName(PanelType::ShopPanel)), 1);
  EXPECT_EQ(log.CountExact("the path obj is null, check the pathPanel/NotAuthoredYet"), 1);
}

TEST_F(UiQueryTest, NameFormsPickActiveRaycastTargetsInHierarchyOrder) {
  manager()->OpenPanel(PanelType::NovicePanel);
  CountClicks(PanelType::NovicePanel);
  host.RunFrames(1);
  // name -> the button it clicks ("" = not found)
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Item", "Row0/Item"},          // the decoration of that name takes no hits
      {"Item#0", "Row0/Item"},
      {"Item#2", "Row2/Item"},
      {"Row1/Item", "Row1/Item"},
      {"Rows/Row2/Item", "Row2/Item"},
      {"QueryList/Rows/Row1/Item", "Row1/Item"},
      {"Item#3", ""},                 // the inactive one does not count
      {"Row9/Item", ""},
      {"Hidden/Item", ""},
      {"Title", ""},                  // a text that takes no hits
      {"Nothing", ""},
  };
  // The number after # counts matches from zero, so "Item#2" is the third one and lands in Row2,
  // and plain "Item" gives the same button as "Item#0".
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    clicks.clear();
    std::string why;
    bool tapped = test::Tap(host, name, &why);
    EXPECT_EQ(tapped, !expected.empty());
    if (expected.empty()) {
      EXPECT_NE(why.find(name), std::string::npos) << why;
      EXPECT_TRUE(clicks.empty());
    } else {
      // Has to be an ASSERT, since the lines below dereference clicks.begin(), which an empty map
      // does not allow.
      ASSERT_EQ(clicks.size(), 1u);
      const std::string& path = clicks.begin()->first;
      // Compares only the end of the full path: for "Row2/Item" the last nine characters. The path
      // must be at least as long as the expected text.
      EXPECT_EQ(path.substr(path.size() - expected.size()), expected);
      EXPECT_EQ(clicks.begin()->second, 1);
    }
  }
}

TEST_F(UiQueryTest, TopmostPanelWinsByLayerNotByOpeningOrder) {
  manager()->OpenPanel(PanelType::SignPanel);    // third layer, drawn above
  manager()->OpenPanel(PanelType::NovicePanel);  // first layer, opened later
  CountClicks(PanelType::SignPanel);
  CountClicks(PanelType::NovicePanel);
  host.RunFrames(1);
  ASSERT_TRUE(test::Tap(host, "OkBtn"));
  ASSERT_EQ(clicks.size(), 1u);
  // Both panels have an OkBtn and both are counted, so a single entry under QueryCover also shows
  // that the list's button got no click.
  EXPECT_NE(clicks.begin()->first.find("QueryCover/OkBtn"), std::string::npos);
  EXPECT_EQ(test::TextOf("OkBtn/Label"), "好的");
  // With the cover gone the list's button takes the tap.
  manager()->ClosePanel(PanelType::SignPanel);
  // Without this the cover's earlier click would stay in the map and the size check below would
  // see two entries.
  clicks.clear();
  ASSERT_TRUE(test::Tap(host, "OkBtn"));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_NE(clicks.begin()->first.find("QueryList/OkBtn"), std::string::npos);
  EXPECT_EQ(test::TextOf("OkBtn/Label"), "确定");
  EXPECT_FALSE(test::HasText("Note"));
}

TEST_F(UiQueryTest, DumpListsOpenPanelsAndActiveTextsInHierarchyOrder) {
  manager()->OpenPanel(PanelType::NovicePanel);
  manager()->OpenPanel(PanelType::SignPanel);
  // Hides the middle row before the dump, which is why the expected texts go from the first row
  // straight to the third.
  manager()->GetLogic(PanelType::NovicePanel)->uiPanel->panelObj->transform()->Find("Rows/Row1")->gameObject()
      ->SetActive(false);
  auto parsed = ParseJson(UiQuery::DumpUi(), "dump");
  ASSERT_TRUE(parsed.value) << parsed.error;
  const Json& dump = *parsed.value;
  EXPECT_EQ(dump["open"], Json::parse(R"(["NovicePanel", "SignPanel"])"));
  std::vector<std::string> texts, paths;
  for (const Json& t : dump["texts"]) {
    texts.push_back(t["text"].get<std::string>());
    paths.push_back(t["path"].get<std::string>());
    // The name must be the last part of the path. Without a slash rfind gives npos, and adding 1
    // wraps to 0, so the whole path would be compared.
    EXPECT_EQ(t["name"], paths.back().substr(paths.back().rfind('/') + 1));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"清单", "第1行", "第3行", "确定", "好的"})) << dump.dump(1);
  EXPECT_EQ(paths.front(), "Game/UIRoot/FirstLayer/QueryList/Title");
  EXPECT_EQ(paths.back(), "Game/UIRoot/ThirdLayer/QueryCover/OkBtn/Label");
}

// Tap points follow the canvas scaling of the screen.
class UiQueryScreenTest : public UiQueryTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // GetParam can be used while the first base is still being built because it is static and gtest
  // sets the parameter before it creates the fixture.
  UiQueryScreenTest() : UiQueryTest(GetParam().first, GetParam().second) {}
};

TEST_P(UiQueryScreenTest, TapPointIsTheWidgetsCentreOnScreen) {
  manager()->OpenPanel(PanelType::NovicePanel);
  CountClicks(PanelType::NovicePanel);
  host.RunFrames(1);
  auto at = UiQuery::FindTapPoint("OkBtn");
  ASSERT_TRUE(at);
  // Centred horizontally; 200 reference units up from the bottom.
  EXPECT_NEAR(at->x, GetParam().first / 2.0f, 1.0f);
  // Narrower than 9:16 the layers match the width, else the height.
  float w = static_cast<float>(GetParam().first), h = static_cast<float>(GetParam().second);
  // 405 x 878 gives 0.461, so the scale is 405 / 720 = 0.5625 and y is 112.5; 1080 x 2400 gives
  // 1.5 and 300. 1080 x 1920 is exactly 0.5625, not below it, so the height decides: 1920 / 1560 =
  // 1.23 and y is about 246.
  float scale = w / h < 0.5625f ? w / 720.0f : h / 1560.0f;
  EXPECT_NEAR(at->y, 200.0f * scale, 2.0f);
  ASSERT_TRUE(test::Tap(host, "OkBtn"));
  EXPECT_EQ(clicks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiQueryScreenTest,
                         ::testing::Values(std::pair{405, 878}, std::pair{1080, 2400}, std::pair{1080, 1920}));

}  // namespace
}  // namespace sl
