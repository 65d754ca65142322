// Every troop's preview model stays inside the preview stage however it
// turns: the big tanks are scaled down, the troops that already fit are not.
#include <gtest/gtest.h>

#include <string>

#include "app/Common.h"
#include "platform/scene/Transform.h"
#include "screens/equip/EquipPanel.h"
#include "screens/equip/PreviewFit.h"
#include "support/ScreenFixture.h"

namespace sl::test {
namespace {

// Adds nothing to the shared fixture but gives these tests a suite name of their own.
class PreviewFitTest : public ScreenTest {};

TEST_F(PreviewFitTest, EveryTroopFitsTheStageAndOnlyTheLargeOnesShrink) {
  ReachHomeScreen();
  TapOrFail("EquipBtn");
  ASSERT_TRUE(WaitPanel(host, PanelType::EquipPanel, 5)) << UiQuery::DumpUi();
  struct Tab {
    const char* button;
    int kind;
  } tabs[] = {{"SoliderBtn", 1}, {"TanksBtn", 2}};
  int shrunk = 0, kept = 0;
  for (const Tab& tab : tabs) {
    TapOrFail(tab.button);
    for (int i = 0; i < 6; ++i) {
      TapOrFail("PlayerItem#" + std::to_string(i));
      auto* view = ViewOf<EquipPanel>(PanelType::EquipPanel);
      ASSERT_NE(view, nullptr);
      // For the tank tab's last item this is 2 * 1000 + 5 + 1 = 2006. It confirms the tap landed
      // before that key is used to look up the model.
      ASSERT_EQ(view->selectID, tab.kind * 1000 + i + 1);
      GameObject* model = view->playerDic[view->selectID].Get();
      ASSERT_NE(model, nullptr);
      SCOPED_TRACE(model->name());
      PreviewExtent e = MeasurePreview(*model);
      // The small tolerance allows for float rounding on a model scaled to exactly the limit.
      EXPECT_LE(e.radius, kPreviewMaxRadius + 1e-3f);
      EXPECT_LE(e.top, kPreviewMaxTop + 1e-3f);
      EXPECT_GT(e.radius, 0.3f) << "a model that shrank to nothing";
      (model->transform()->localScale().x < 0.999f ? shrunk : kept)++;
    }
  }
  EXPECT_GT(kept, 0) << "troops that fit keep their size";
  EXPECT_GT(shrunk, 0) << "the large tanks are brought inside the stage";
}

}  // namespace
}  // namespace sl::test
