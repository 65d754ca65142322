// The tip protocol: open the tip panel, then broadcast "OnHandleTipMessage".
// The strip shows the text and rises from 0 to 300 in a second, then the
// panel closes; a second tip takes over the text and starts the rise again.
#include "app/MessageManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/TipPanel.h"
#include "support/DialogFixture.h"

namespace sl::test {
namespace {

class TipPanelTest : public DialogTest {
 protected:
  void ShowTip(const std::string& text) {
    UIPanelManager::Instance()->OpenPanel(PanelType::TipPanel);
    MessageManager::BroadMessage("OnHandleTipMessage", text);
  }
  RectTransform* strip() { return ViewOf<TipPanel>(PanelType::TipPanel)->tipRectTrans.Get(); }
  float Rise() { return strip()->anchoredPosition.y; }
  bool StripShown() { return strip()->gameObject()->activeInHierarchy(); }
};

TEST_F(TipPanelTest, OpeningAloneShowsNothingUntilTheMessage) {
  Open(PanelType::TipPanel);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::TipPanel));
  EXPECT_FALSE(StripShown());
  EXPECT_FALSE(HasText("Tip"));
  MessageManager::BroadMessage("OnHandleTipMessage", std::string("Network Unavailable!"));
  EXPECT_TRUE(StripShown());
  EXPECT_EQ(TextOf("Tip"), "Network Unavailable!");
  EXPECT_FLOAT_EQ(Rise(), 0.0f);
}

TEST_F(TipPanelTest, ASecondTipReplacesTheTextRestartsTheRiseAndTheLastOneClosesThePanel) {
  ShowTip("广告还在准备中!");
  host().RunGameSeconds(0.5f);
  const float halfway = Rise();
  EXPECT_GT(halfway, 30.0f);
  EXPECT_LT(halfway, 300.0f);

  ShowTip("网络连接异常!");
  const float secondAt = Time::time();
  EXPECT_EQ(TextOf("Tip"), "网络连接异常!");
  EXPECT_FLOAT_EQ(Rise(), 0.0f) << "the rise starts again from the bottom";
  host().RunFrames(1);
  EXPECT_LT(Rise(), halfway);

  // Past the first tip's second: still up, still rising.
  host().RunGameSeconds(0.7f);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::TipPanel));
  EXPECT_TRUE(StripShown());
  EXPECT_LT(Rise(), 300.0f);

  host().RunUntil([] { return !UiQuery::IsOpen(PanelType::TipPanel); }, 100);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::TipPanel));
  EXPECT_NEAR(Time::time() - secondAt, 1.0f, 2 * kFrame) << "closes a second after the last tip";
  EXPECT_FLOAT_EQ(Rise(), 300.0f);

  // The next tip shows again from the bottom with its own text.
  ShowTip("third");
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::TipPanel));
  EXPECT_TRUE(StripShown());
  EXPECT_EQ(TextOf("Tip"), "third");
  EXPECT_FLOAT_EQ(Rise(), 0.0f);
}

TEST_F(TipPanelTest, ALongTipGrowsTheStripToShowItWholeAndAShortOneBringsItBack) {
  ShowTip("short");
  const float authored = strip()->rect().height;
  Text* label = ViewOf<TipPanel>(PanelType::TipPanel)->tipText.Get();
  ShowTip(std::string(12, 'x') + " the table file could not be read: no such file or directory, try again later");
  host().RunFrames(1);
  EXPECT_GT(strip()->rect().height, authored);
  EXPECT_EQ(label->Layout().truncatedLines, 0);
  EXPECT_LE(label->preferredHeight(), label->rectTransform()->rect().height + 0.5f);
  ShowTip("short");
  EXPECT_FLOAT_EQ(strip()->rect().height, authored);
}

TEST_F(TipPanelTest, TheStripLetsTapsThroughToTheDialogBelow) {
  Open(PanelType::RatePanel);
  ShowTip("hello");
  host().RunFrames(1);
  EXPECT_TRUE(Tappable("ScoreBtn"));
  TapOrFail("CloseBtn");
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::RatePanel));
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::TipPanel));
}

}  // namespace
}  // namespace sl::test
