#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"
#include "ui/PanelClassRegistry.h"
#include "ui/PanelConfig.h"
#include "ui/UIPanelManager.h"

namespace sl {
namespace {

std::unique_ptr<PanelConfigScriptObject> Parse(const char* text) {
  return PanelConfigScriptObject::FromJson(*ParseJson(text, "test").value, "Configs/PanelConfig.json");
}

TEST(PanelConfigTest, ReadsRecordsByNameOrNumberAndLaterOnesWin) {
  HeadlessHost host{{.mainScene = ""}};
  LogCapture log;
  auto r = Parse(R"({"panelArr": [
      {"panelType": "TipPanel", "panelLayer": "RankLayer", "panelCloseType": "Hide", "LogicType": "TipLogic", "panelPath": "Panel/Old"},
      {"panelType": "NoSuchPanel", "LogicType": "X"},
      {"panelType": 5, "panelLayer": 3, "panelCloseType": 1, "LogicType": "TipLogic", "panelPath": "Panel/TipPanel"},
      {"panelType": "GamePanel", "panelLayer": "SeondLayer", "LogicType": 7}]})");
  EXPECT_EQ(r->panelArr.size(), 2u);
  const PanelConfig* tip = r->GetPanelConfigByType(PanelType::TipPanel);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->panelPath, "Panel/TipPanel");
  EXPECT_EQ(tip->panelLayer, PanelLayer::RankLayer);
  EXPECT_EQ(tip->panelCloseType, PanelCloseType::Destroy);
  EXPECT_EQ(r->GetPanelConfigByType(PanelType::GamePanel), nullptr);
  EXPECT_EQ(r->GetPanelConfigByType(static_cast<PanelType>(99)), nullptr);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Configs/PanelConfig.json: /panelArr/1 is not a panel record"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Configs/PanelConfig.json: /panelArr/3 is not a panel record"));
  EXPECT_EQ(log.CountExact("the config is not in dicGamePanel"), 1);
  EXPECT_EQ(log.CountExact("the config is not in dic99"), 1);

  log.Clear();
  auto empty = Parse(R"({"panelArr": []})");
  EXPECT_EQ(empty->GetPanelConfigByType(PanelType::TipPanel), nullptr);
  EXPECT_EQ(log.CountExact("the config is not in dicTipPanel"), 1);
  (void)Parse(R"({"panels": []})");
  EXPECT_TRUE(log.Contains("Configs/PanelConfig.json: the panel registry needs an array \"panelArr\""));
}

TEST(PanelConfigTest, MissingRegistryNamesTheFileAndOpensNothing) {
  test::TempDir empty;
  auto previous = Resources::Root();
  Resources::SetRoot(empty.Path());
  {
    HeadlessHost host{{.mainScene = ""}};
    LogCapture log;
    UIPanelManager::Instance()->OpenPanel(PanelType::GamePanel);
    EXPECT_TRUE(log.Contains("the panel registry Configs/PanelConfig.json is missing"));
    EXPECT_EQ(log.CountExact("the config is not in dicGamePanel"), 1);
    EXPECT_EQ(log.CountExact("the panel type is not existGamePanel"), 1);
  }
  Resources::SetRoot(previous);
}

// The record a screen of the panel list needs, as a line of the registry
// asset: the layer and close type are the screen's own choice, so the line
// offers those of a full screen.
std::string RecordToAdd(const std::string& type, const std::string& logic) {
  return "{\"panelType\": \"" + type + "\", \"panelLayer\": \"FirstLayer\", \"panelCloseType\": \"Hide\", " +
         "\"LogicType\": \"" + logic + "\", \"panelPath\": \"Panel/" + type + "\"},";
}

// The game's own registry agrees with the panel list: every screen has a
// record naming its logic class, a real layer and its template under Panel/,
// and both its classes are registered. A screen new to the list fails here
// with the line to add to the registry.
TEST(PanelConfigTest, GameRegistryHasEveryScreenPanel) {
  HeadlessHost host{{.mainScene = ""}};
  LogCapture log;
  PanelConfigScriptObject* r = PanelConfigScriptObject::Instance();
  EXPECT_FALSE(log.ContainsAt(LogLevel::Error, ""));
  const std::pair<PanelType, const char*> screens[] = {
#define SL_SCREEN_ROW(type, value, group, groupValue, logic) {PanelType::type, #logic},
      SL_SCREENS(SL_SCREEN_ROW)
#undef SL_SCREEN_ROW
  };
  for (auto [type, logic] : screens) {
    const PanelConfig* c = r->FindPanelConfig(type);
    ASSERT_NE(c, nullptr) << "assets/Resources/" << PanelConfigScriptObject::kAssetPath << ".json has no record of "
                          << EnumName(type) << "; add this line to its panelArr (ThirdLayer for a dialog over "
                          << "a screen, Destroy to build it anew at each opening):\n    "
                          << RecordToAdd(EnumName(type), logic);
    EXPECT_EQ(c->LogicType, logic);
    EXPECT_EQ(c->panelPath, "Panel/" + EnumName(type));
    EXPECT_LE(static_cast<int>(c->panelLayer), 3);
    EXPECT_TRUE(PanelClassRegistry::HasLogic(logic)) << logic;
    EXPECT_TRUE(PanelClassRegistry::HasPanel(EnumName(type))) << EnumName(type);
  }
  EXPECT_EQ(r->panelDic.size(), std::size(screens));
  // Screens that keep state between openings stay built.
  for (PanelType kept : {PanelType::GamePanel, PanelType::CommonPanel, PanelType::BattlePanel,
                         PanelType::CelebratePanel, PanelType::PVPPanel, PanelType::PVPSettlementPanel})
    EXPECT_EQ(r->FindPanelConfig(kept)->panelCloseType, PanelCloseType::Hide) << EnumName(kept);
}

}  // namespace
}  // namespace sl
