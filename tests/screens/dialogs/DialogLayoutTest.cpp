// Every dialog on a small and a tall phone: its widgets lie on the screen,
// its texts fit their boxes at a readable size, each button is what a tap at
// its centre reaches, and nothing below a dialog takes a press meant for it. Close controls close their dialog, with the
// click where the dialog has one.
#include <cstdlib>

#include "app/MessageManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIEventSystem.h"
#include "support/DialogFixture.h"
#include "support/SoftwareRaster.h"

namespace sl::test {
namespace {

const PanelType kDialogs[] = {PanelType::SettingPanel, PanelType::SidePanel,   PanelType::LackPanel,
                              PanelType::TipPanel,     PanelType::RatePanel,   PanelType::NetworkPanel,
                              PanelType::FriendRankPanel};

struct ScreenSize {
  int width, height;
};

class DialogLayoutTest : public DialogTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(DialogLayoutTest, EveryDialogFitsTheScreenAndReadsWell) {
  const ScreenSize screen = GetParam();
  for (PanelType type : kDialogs) {
    SCOPED_TRACE(EnumName(type));
    Boot(AdScript::NoFill(), screen.width, screen.height);
    Open(type);
    // A download error is the longest tip the game sends.
    if (type == PanelType::TipPanel)
      MessageManager::BroadMessage("OnHandleTipMessage",
                                   std::string("配置表下载失败: cannot read /data/app/StreamingAssets/Configs/"
                                               "solider.bytes (No such file or directory)"));
    host().RunFrames(1);
    GameObject* root = ViewOf<BasePanel>(type)->panelObj.Get();
    ASSERT_TRUE(root);

    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    int texts = 0, buttons = 0;
    for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
      auto c = g->ScreenCorners();
      const std::string name = g->gameObject()->name();
      EXPECT_GE(c[0].x, -0.5f) << name;
      EXPECT_GE(c[0].y, -0.5f) << name;
      EXPECT_LE(c[2].x, w + 0.5f) << name;
      EXPECT_LE(c[2].y, h + 0.5f) << name;
      if (auto* t = dynamic_cast<Text*>(g); t && !t->text.empty()) {
        ++texts;
        const TextLayoutResult& layout = t->Layout();
        Rect box = t->rectTransform()->rect();
        EXPECT_EQ(layout.truncatedLines, 0) << name << " " << t->text;
        EXPECT_LE(layout.width, box.width + 0.5f) << name << " " << t->text;
        EXPECT_GE(t->fontSize * (c[2].y - c[0].y) / box.height, 16.0f) << name << " is too small to read";
      }
    }
    for (Button* b : root->GetComponentsInChildren<Button>()) {
      ++buttons;
      auto c = b->target()->ScreenCorners();
      Graphic* hit = UIEventSystem::Raycast((c[0] + c[2]) * 0.5f);
      ASSERT_TRUE(hit) << b->gameObject()->name();
      bool reaches = false;
      for (Transform* t = hit->transform(); t && !reaches; t = t->parent()) reaches = t == b->transform();
      EXPECT_TRUE(reaches) << b->gameObject()->name() << " is covered by " << hit->gameObject()->name();
      EXPECT_GE(c[2].y - c[0].y, 36.0f) << b->gameObject()->name() << " is too small to tap";
    }
    EXPECT_GT(texts, 0);
    // A modal dialog keeps every press from the screen and the battlefield
    // below; the tip strip lets them through.
    const bool modal = type != PanelType::TipPanel;
    for (Vector2 at : {Vector2{w * 0.5f, h * 0.5f}, Vector2{8, 8}, Vector2{w - 8, h - 8}}) {
      Graphic* hit = UIEventSystem::Raycast(at);
      bool onDialog = false;
      for (Transform* t = hit ? hit->transform() : nullptr; t && !onDialog; t = t->parent()) onDialog = t == root->transform();
      EXPECT_EQ(onDialog, modal) << at.x << ", " << at.y;
      if (modal) {
        EXPECT_TRUE(UIEventSystem::IsOverInteractiveUI(at)) << at.x << ", " << at.y;
      }
    }
    if (modal) {
      EXPECT_GT(buttons, 0);
    }

    if (const char* dir = std::getenv("SIEGELINE_UI_SHOT"))
      Rasterize(UIDrawList::Build(), screen.width, screen.height)
          .SavePng(std::string(dir) + "/" + EnumName(type) + "_" + std::to_string(screen.width) + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, DialogLayoutTest, ::testing::Values(ScreenSize{405, 878}, ScreenSize{1080, 2400}),
                         [](const auto& row) {
                           return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
                         });

class DialogCloseTest : public DialogTest {};

TEST_F(DialogCloseTest, CloseControlsCloseTheirDialogWithTheirClick) {
  struct Case {
    PanelType type;
    const char* control;
    int clicks;
  };
  const Case cases[] = {
      {PanelType::SettingPanel, "CloseBtn", 1}, {PanelType::SidePanel, "CloseBtn", 1},
      {PanelType::RatePanel, "CloseBtn", 1},    {PanelType::LackPanel, "CloseBtn", 0},
      {PanelType::LackPanel, "HideBtn", 0},     {PanelType::FriendRankPanel, "CloseBtn", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type) + " " + c.control);
    Boot();
    Open(c.type);
    ASSERT_TRUE(UiQuery::IsOpen(c.type));
    TapOrFail(c.control);
    EXPECT_FALSE(UiQuery::IsOpen(c.type));
    EXPECT_EQ(Played("UI_Click"), c.clicks);
    // Hidden, not gone: the next opening shows the same dialog again.
    Open(c.type);
    EXPECT_TRUE(Tappable(c.control));
  }
}

}  // namespace
}  // namespace sl::test
