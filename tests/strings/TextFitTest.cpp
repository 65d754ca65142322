// Every text fits its widget in both languages at every phone size: each
// panel is built on the game's own UI layers and every keyed text laid out
// in its own rectangle (hidden parts of a panel included), and so is the
// account service's sign-in sheet; the texts the
// code fills in (level labels, drawn names, troop texts, tips, hints) are tried
// with every value they can take. Nothing may be cut (a wrapped line
// dropped) or overflow the widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/account/AccountSheet.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/text/StringTable.h"
#include "platform/ui/Text.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "ui/BaseLogic.h"
#include "ui/BasePanel.h"
#include "ui/UIPanelManager.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

// Test parameter: the headless host's screen, width before height.
struct ScreenSize {
  int width, height;
};

// Why `text` does not fit, or "" when it does.
std::string Misfit(Text& text) {
  // A Text without a RectTransform has no box to measure against and counts as fitting.
  RectTransform* rt = text.rectTransform();
  if (!rt) return "";
  Rect box = rt->rect();
  const TextLayoutResult& layout = text.Layout();
  // Half a unit of tolerance: in a box 100 wide, a layout of 100.5 passes and one of 100.6 is
  // reported. Dropped lines are looked at before the sizes, because a text already cut down can
  // measure within its box.
  const float slack = 0.5f;
  if (layout.truncatedLines > 0) return "cut: " + std::to_string(layout.truncatedLines) + " line(s) dropped";
  if (layout.width > box.width + slack)
    return "too wide: " + std::to_string(layout.width) + " in " + std::to_string(box.width);
  if (layout.height > box.height + slack)
    return "too tall: " + std::to_string(layout.height) + " in " + std::to_string(box.height);
  return "";
}

// Empty when the panel has no logic, view or root object yet; the test turns that into a failure
// instead of passing a panel it never measured. The pointers belong to the panel's objects, so
// they are good only while the panel stands.
std::vector<Text*> PanelTexts(PanelType type) {
  BaseLogic* logic = UIPanelManager::Instance()->GetLogic(type);
  if (!logic || !logic->uiPanel || !logic->uiPanel->panelObj) return {};
  return logic->uiPanel->panelObj->GetComponentsInChildren<Text>(true);
}

// A widget the code fills: the texts it may show, as keys with arguments.
struct Filled {
  PanelType panel;
  std::string object;  // the Text's object path ends so
  // Each pair goes to SetKey as it is: {"level.label", {"120"}} shows "Level 120" in English.
  std::vector<std::pair<std::string, std::vector<std::string>>> values;
};

// Keys come from the default language's table alone and carry no arguments. With "table.tank." and
// ".name", the key "table.tank.3.name" is taken and "table.tank.3.info" is not; an empty suffix
// takes every longer key under the prefix.
std::vector<std::pair<std::string, std::vector<std::string>>> KeysStarting(const std::string& prefix,
                                                                         const std::string& suffix) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const auto& [key, text] : StringTable::Entries(StringTable::kDefaultLanguage))
    if (key.rfind(prefix, 0) == 0 && key.size() > suffix.size() &&
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back({key, {}});
  return out;
}

// The length test comes first because the subtraction is unsigned: a tail longer than the path
// would wrap round and make compare throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class TextFitTest : public ::testing::TestWithParam<ScreenSize> {};

// Opens all the panels once, then switches the language under them and measures the same widgets
// again, so both languages are tried on identical rectangles.
TEST_P(TextFitTest, EveryTextFitsItsWidgetInBothLanguages) {
  const ScreenSize size = GetParam();
  // Declared before the host so that it is destroyed after it: the host's data directory outlives
  // the run.
  test::TempDir data;
  HeadlessHost host({.frameSeconds = 0.05f, .screenWidth = size.width, .screenHeight = size.height,
                     .dataDir = data.Str(), .seed = 5});
  ASSERT_TRUE(test::ReachHome(host));
  const std::vector<PanelType> panels{
      PanelType::LoadingPanel, PanelType::GamePanel,     PanelType::CommonPanel,        PanelType::BattlePanel,
      PanelType::CelebratePanel, PanelType::SettingPanel, PanelType::CharacterPanel,     PanelType::EquipPanel,
      PanelType::LackPanel,    PanelType::RatePanel,     PanelType::SidePanel,          PanelType::NetworkPanel,
      PanelType::PVPPanel,     PanelType::PVPSettlementPanel, PanelType::FriendRankPanel, PanelType::TipPanel};
  for (PanelType p : panels) UIPanelManager::Instance()->OpenPanel(p);
  // The account service's sign-in sheet stands on its own canvas.
  GameObject* sheet = Resources::Instantiate(AccountSheet::kTemplate);
  ASSERT_NE(sheet, nullptr);
  host.RunFrames(2);

  auto names = KeysStarting("table.random.", ".name");
  auto mates = KeysStarting("table.matename.", ".name");
  auto troopNames = KeysStarting("table.", ".name");
  // The "table." prefix also gathers the drawn names, which are taken out here so that troop
  // widgets are tried with troop names only.
  std::erase_if(troopNames, [](const auto& k) { return k.first.find("random") != std::string::npos ||
                                                         k.first.find("matename") != std::string::npos; });
  auto troopInfos = KeysStarting("table.", ".info");
  // Values are tried only where a Text's path ends with the given tail, so the tails must follow
  // the object names in the templates. One widget may have several rows, as TutorialText does,
  // since the loop below goes through them all.
  const std::vector<Filled> filled{
      {PanelType::GamePanel, "LevelBg/Level", {{"level.label", {"120"}}}},
      {PanelType::BattlePanel, "Level/LevelText", {{"level.label", {"120"}}}},
      {PanelType::BattlePanel, "TutorialTip/TutorialText", KeysStarting("tutorial.", "")},
      {PanelType::BattlePanel, "TutorialTip/TutorialText", KeysStarting("hint.", "")},
      {PanelType::CommonPanel, "TopBar/PlayerName", names},
      {PanelType::CharacterPanel, "NameBar/PlayerNameText", names},
      {PanelType::PVPPanel, "Mate0/Name", names},
      {PanelType::PVPPanel, "Mate1/Name", mates},
      {PanelType::PVPSettlementPanel, "Rank0/Name", mates},
      {PanelType::PVPSettlementPanel, "Rank2/Name", names},
      {PanelType::PVPSettlementPanel, "FailObj/FailInfo", {{"settle.fail_info", {"9999", "999"}}}},
      {PanelType::EquipPanel, "Stage/SoliderName", troopNames},
      {PanelType::EquipPanel, "Detail/InfoText", troopInfos},
      {PanelType::EquipPanel, "PlayerItem/PlayerName", troopNames},
      {PanelType::NetworkPanel, "Frame/Tip", {{"network.disconnected", {}}, {"network.checking", {}}}},
      {PanelType::TipPanel, "TipMask/Tip",
       {{"tip.ad_not_ready", {}}, {"tip.network_error", {}}, {"tip.network_unavailable", {}}}},
  };

  int checked = 0;
  // Expects rather than asserts, so one run lists every misfit with its language, screen size and
  // path.
  auto check = [&](Text& t, const std::string& language, const std::string& path) {
    ++checked;
    EXPECT_EQ(Misfit(t), "") << language << " " << size.width << "x" << size.height << " " << path << " \""
                             << t.text << "\"";
  };
  for (const std::string& language : StringTable::Languages()) {
    // No frame runs between the switch and the measuring, so keyed texts must have the new
    // language's wording by the time Layout() is called.
    ASSERT_TRUE(StringTable::SetLanguage(language));
    for (Text* t : sheet->GetComponentsInChildren<Text>(true))
      if (!t->key.empty()) check(*t, language, UiQuery::PathOf(t->gameObject()));
    for (PanelType p : panels) {
      std::vector<Text*> texts = PanelTexts(p);
      EXPECT_FALSE(texts.empty()) << EnumName(p) << " was not built";
      for (Text* t : texts) {
        std::string path = UiQuery::PathOf(t->gameObject());
        if (!t->key.empty()) check(*t, language, path);
        for (const Filled& f : filled) {
          if (f.panel != p || !EndsWith(path, f.object)) continue;
          // A copy, because the trials below overwrite the widget's text; it is put back before
          // the next row or language.
          std::string before = t->text;
          for (const auto& [key, args] : f.values) {
            t->SetKey(key, args);
            check(*t, language, path);
          }
          t->SetText(before);
        }
      }
    }
  }
  // A floor for each screen size over both languages, so that loops finding few or no texts cannot
  // pass quietly.
  EXPECT_GT(checked, 400);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TextFitTest,
                         ::testing::Values(ScreenSize{405, 878}, ScreenSize{1080, 1920}, ScreenSize{1080, 2400}),
                         [](const auto& row) {
                           // Names each case by its size, such as 405x878; GoogleTest wants these
                           // names unique and made of letters, digits or underscores.
                           return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
                         });

}  // namespace
}  // namespace sl
