/*
 * Checks the panel registry through small JSON texts, through a resource root that has no registry
 * file, and through the registry the game loads for itself. The panel list is expanded once into
 * kScreens, and both the registry test and the open-and-close test walk that table, so a new line
 * in the list is covered by both. Error texts gathered by LogCapture are part of the expected
 * result. The last test has to reach the home screen first, because it compares panel parents with
 * the layer objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Common.h"
#include "app/GameTools.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"
#include "ui/PanelClassRegistry.h"
#include "ui/PanelConfig.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

// The parsed value is dereferenced without a check, so the text must be valid JSON; a wrong shape
// inside it is fine. The path given here is the prefix expected in the error messages.
std::unique_ptr<PanelConfigScriptObject> Parse(const char* text) {
  return PanelConfigScriptObject::FromJson(*ParseJson(text, "test").value, "Configs/PanelConfig.json");
}

// Four records go in and two survive. TipPanel is given by name in record 0 and as 5 in record 2,
// with layer 3 read as RankLayer and close type 1 as Destroy.
TEST(PanelConfigTest, ReadsRecordsByNameOrNumberAndLaterOnesWin) {
  HeadlessHost host{{.mainScene = ""}};
  LogCapture log;
  auto r = Parse(R"({"panelArr": [
      {"panelType": "TipPanel", "panelLayer": "RankLayer", "panelCloseType": "Hide", "LogicType": "TipLogic", "panelPath": "Panel/Old"},
      {"panelType": "NoSuchPanel", "LogicType": "X"},
      {"panelType": 5, "panelLayer": 3, "panelCloseType": 1, "LogicType": "TipLogic", "panelPath": "Panel/TipPanel"},
      {"panelType": "GamePanel", "panelLayer": "SeondLayer", "LogicType": 7}]})");
  // Both TipPanel records stay in the array; only the lookup by type lets the later one replace
  // the earlier.
  EXPECT_EQ(r->panelArr.size(), 2u);
  const PanelConfig* tip = r->GetPanelConfigByType(PanelType::TipPanel);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->panelPath, "Panel/TipPanel");
  EXPECT_EQ(tip->panelLayer, PanelLayer::RankLayer);
  EXPECT_EQ(tip->panelCloseType, PanelCloseType::Destroy);
  EXPECT_EQ(r->GetPanelConfigByType(PanelType::GamePanel), nullptr);
  // A number without an enumerator is a legal question: the answer is null, and the log line
  // carries the bare number, as in dic99.
  EXPECT_EQ(r->GetPanelConfigByType(static_cast<PanelType>(99)), nullptr);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Configs/PanelConfig.json: /panelArr/1 is not a panel record"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Configs/PanelConfig.json: /panelArr/3 is not a panel record"));
  EXPECT_EQ(log.CountExact("the config is not in dicGamePanel"), 1);
  EXPECT_EQ(log.CountExact("the config is not in dic99"), 1);

  // Without the clear, the next exact count would include the lines of the lookups above.
  log.Clear();
  // An empty array is a valid registry whose lookups miss, while a missing "panelArr" key is an
  // error of the file itself.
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
    // The inner scope ends the host before the old root comes back, so the host lives entirely on
    // the empty folder.
    HeadlessHost host{{.mainScene = ""}};
    LogCapture log;
    UIPanelManager::Instance()->OpenPanel(PanelType::GamePanel);
    EXPECT_TRUE(log.Contains("the panel registry Configs/PanelConfig.json is missing"));
    // The missing file does not stop the open: the lookup then reports its own miss, and the
    // manager reports that nothing can be opened.
    EXPECT_EQ(log.CountExact("the config is not in dicGamePanel"), 1);
    EXPECT_EQ(log.CountExact("the panel type is not existGamePanel"), 1);
  }
  Resources::SetRoot(previous);
}

// The lines of the panel list, with what the registry is made from.
struct ScreenRow {
  PanelType type;
  const char* logic;
  PanelLayer layer;
  PanelCloseType close;
};
// The macro keeps four of the seven columns of a list line and ignores value, group and
// groupValue. The logic class is stored as text, since the registry names it by string.
const ScreenRow kScreens[] = {
#define SL_SCREEN_ROW(type, value, group, groupValue, logic, layer, close) \
  {PanelType::type, #logic, PanelLayer::layer, PanelCloseType::close},
    SL_SCREENS(SL_SCREEN_ROW)
#undef SL_SCREEN_ROW
};

// The game's own registry is the one the build made from the panel list: a
// record for every line, in the list's order, with the line's logic class,
// layer and close type and its template under Panel/, and both its classes
// registered. Nobody keeps a copy of it in the tree's assets, where it would
// only be hidden.
TEST(PanelConfigTest, GameRegistryHasEveryScreenPanel) {
  HeadlessHost host{{.mainScene = ""}};
  LogCapture log;
  PanelConfigScriptObject* r = PanelConfigScriptObject::Instance();
  EXPECT_FALSE(log.ContainsAt(LogLevel::Error, ""));
  const std::string file = Resources::FileOf(PanelConfigScriptObject::kAssetPath);
  EXPECT_EQ(std::filesystem::path(file),
            std::filesystem::path(SIEGELINE_BUILD_ASSET_DIR) / "Resources" / "Configs" / "PanelConfig.json");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(SIEGELINE_ASSET_DIR) / "Resources" / "Configs" /
                                       "PanelConfig.json"));
  // This must stop the test on a mismatch, because the loop indexes panelArr with the row numbers
  // of kScreens.
  ASSERT_EQ(r->panelArr.size(), std::size(kScreens)) << file << " is not the one of ui/PanelList.h: build again";
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    const ScreenRow& row = kScreens[i];
    EXPECT_EQ(EnumName(r->panelArr[i].panelType), EnumName(row.type)) << "record " << i;
    // The line above checks the position in the array; this lookup goes by type, so the remaining
    // checks cover the dictionary as well.
    const PanelConfig* c = r->FindPanelConfig(row.type);
    ASSERT_NE(c, nullptr) << file << " has no record of " << EnumName(row.type);
    EXPECT_EQ(c->LogicType, row.logic);
    EXPECT_EQ(c->panelPath, "Panel/" + EnumName(row.type));
    EXPECT_EQ(EnumName(c->panelLayer), EnumName(row.layer)) << EnumName(row.type);
    EXPECT_EQ(EnumName(c->panelCloseType), EnumName(row.close)) << EnumName(row.type);
    EXPECT_LE(static_cast<int>(c->panelLayer), 3);
    EXPECT_TRUE(PanelClassRegistry::HasLogic(row.logic)) << row.logic;
    EXPECT_TRUE(PanelClassRegistry::HasPanel(EnumName(row.type))) << EnumName(row.type);
  }
  // A type listed twice would leave the dictionary smaller than the list, since a later record
  // replaces an earlier one.
  EXPECT_EQ(r->panelDic.size(), std::size(kScreens));
  // Screens that keep state between openings stay built.
  for (PanelType kept : {PanelType::GamePanel, PanelType::CommonPanel, PanelType::BattlePanel,
                         PanelType::CelebratePanel, PanelType::PVPPanel, PanelType::PVPSettlementPanel})
    EXPECT_EQ(r->FindPanelConfig(kept)->panelCloseType, PanelCloseType::Hide) << EnumName(kept);
}

// A layer value outside the four enumerators gives null, which matches no panel's parent. A new
// layer needs its case here.
GameObject* LayerObject(PanelLayer layer) {
  switch (layer) {
    case PanelLayer::FirstLayer: return Common::FirstLayerObj();
    case PanelLayer::SeondLayer: return Common::SecondLayerObj();
    case PanelLayer::ThirdLayer: return Common::ThirdLayerObj();
    case PanelLayer::RankLayer: return Common::RankLayerObj();
  }
  return nullptr;
}

// From the home screen the game opens every screen of the list through the
// registry: its template built under the layer its line names, open; closing
// it then parks a Hide screen, built, and throws a Destroy one away.
TEST(PanelConfigTest, GameOpensEveryScreenFromTheRegistry) {
  test::TempDir data;
  HeadlessHost host({.dataDir = data.Str(), .seed = 5});
  ASSERT_TRUE(test::ReachHome(host));
  // Capturing starts after the home screen is reached, so only errors from opening and closing the
  // listed screens count.
  LogCapture log;
  UIPanelManager* ui = UIPanelManager::Instance();
  // All screens are opened before any is closed, so they have to stand side by side.
  for (const ScreenRow& row : kScreens) {
    ui->OpenPanel(row.type);
    BaseLogic* logic = ui->GetLogic(row.type);
    ASSERT_TRUE(logic && logic->uiPanel && logic->uiPanel->panelObj) << EnumName(row.type) << " was not built";
    GameObject* obj = logic->uiPanel->panelObj.Get();
    EXPECT_TRUE(UiQuery::IsOpen(row.type)) << EnumName(row.type);
    EXPECT_EQ(obj->transform()->parent()->gameObject(), LayerObject(row.layer))
        << EnumName(row.type) << " is not under " << EnumName(row.layer);
    auto tree = Resources::LoadJson("Panel/" + EnumName(row.type));
    ASSERT_TRUE(tree);
    // The name in the template's JSON ties the built object to this row's own template.
    EXPECT_EQ(GameTools::RemoveName(obj->name()), tree->value("name", "")) << EnumName(row.type);
  }
  host.RunFrames(2);
  for (const ScreenRow& row : kScreens) {
    ui->ClosePanel(row.type);
    EXPECT_FALSE(UiQuery::IsOpen(row.type)) << EnumName(row.type);
    BaseLogic* logic = ui->GetLogic(row.type);
    // The manager forgets a Destroy screen during the close call itself, with no frame in between;
    // a Hide screen keeps its logic, view and object, and is merely inactive.
    if (row.close == PanelCloseType::Destroy) {
      EXPECT_EQ(logic, nullptr) << EnumName(row.type);
    } else {
      ASSERT_TRUE(logic && logic->uiPanel && logic->uiPanel->panelObj) << EnumName(row.type);
      EXPECT_FALSE(logic->uiPanel->panelObj->activeSelf()) << EnumName(row.type);
    }
  }
  EXPECT_FALSE(log.ContainsAt(LogLevel::Error, ""));
}

}  // namespace
}  // namespace sl
