// The dialogs that pay gold: the side-bar reward (500 per claim tap while the
// claim button shows) and the lack-of-gold dialog (1000 for a watched
// rewarded video, paid once the dialog has closed; nothing without a video).
#include <cmath>

#include "app/Common.h"
#include "app/MessageManager.h"
#include "data/UserDataManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "support/DialogFixture.h"

namespace sl::test {
namespace {

UserDataManager* data() { return UserDataManager::Instance(); }

class SidePanelTest : public DialogTest {
 protected:
  ~SidePanelTest() override { Common::LaunchState = false; }
};

TEST_F(SidePanelTest, ClaimShowsOnlyForAClaimedProfileLaunchedFromTheSideBar) {
  struct Case {
    int sideBar;
    bool launch;
    bool claim;
  };
  for (const Case c : {Case{1, true, true}, Case{0, true, false}, Case{1, false, false}, Case{0, false, false}}) {
    SCOPED_TRACE(testing::Message() << "sideBar " << c.sideBar << " launch " << c.launch);
    Boot();
    data()->UpdateSideBar(c.sideBar);
    Common::LaunchState = c.launch;
    Open(PanelType::SidePanel);
    EXPECT_EQ(Tappable("ClaimBtn"), c.claim);
    EXPECT_EQ(Tappable("EnterBtn"), !c.claim);
  }
}

TEST_F(SidePanelTest, EachClaimTapPaysFiveHundredUntilTheNextOpeningDecides) {
  data()->UpdateSideBar(1);
  Common::LaunchState = true;
  Open(PanelType::SidePanel);
  const int before = data()->TotalGold();
  for (int tap = 1; tap <= 3; ++tap) {
    TapOrFail("ClaimBtn");
    EXPECT_EQ(data()->TotalGold(), before + 500 * tap);
  }
  EXPECT_EQ(Played("UI_Click"), 3);
  data()->Dispose();  // what the save file says
  EXPECT_EQ(data()->TotalGold(), before + 1500);
  EXPECT_EQ(data()->IsSideBar(), true);

  // Closed and opened again: bound once, so a tap still pays 500, not twice that.
  TapOrFail("CloseBtn");
  Open(PanelType::SidePanel);
  TapOrFail("ClaimBtn");
  EXPECT_EQ(data()->TotalGold(), before + 2000);

  // Launched some other way: the next opening offers the side bar instead.
  TapOrFail("CloseBtn");
  Common::LaunchState = false;
  Open(PanelType::SidePanel);
  EXPECT_FALSE(Tappable("ClaimBtn"));
  RecordingAudioBackend::Active()->Clear();
  TapOrFail("EnterBtn");
  EXPECT_EQ(Played("UI_Click"), 1);
  EXPECT_EQ(data()->TotalGold(), before + 2000);
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::SidePanel));
}

class LackPanelTest : public DialogTest {
 protected:
  // Whether the dialog was still open when each gold change was announced.
  void OnHandleGoldMessage() { openAtGoldChange.push_back(UiQuery::IsOpen(PanelType::LackPanel)); }
  void ListenForGold() { MessageManager::AddListener("OnHandleGoldMessage", this, &LackPanelTest::OnHandleGoldMessage); }
  std::vector<bool> openAtGoldChange;
};

TEST_F(LackPanelTest, AWatchedVideoPaysAThousandAfterTheDialogHasClosed) {
  AdScript ads = AdScript::NoFill();
  ads.reward.fill = true;
  ads.reward.viewer = AdViewer::WatchToEnd;
  ads.reward.viewSeconds = 1.0f;
  Boot(ads);
  host().RunGameSeconds(2.0f);  // the video preloads
  ListenForGold();
  Open(PanelType::LackPanel);
  const int before = data()->TotalGold();

  TapOrFail("ADBtn");
  EXPECT_EQ(Played("UI_Click"), 1);
  host().RunFrames(2);
  EXPECT_TRUE(SimulatedAdNetwork::ShowingOf(AdKind::Reward)) << "the video is up";
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::LackPanel));
  EXPECT_EQ(data()->TotalGold(), before) << "nothing until the reward arrives";

  host().RunUntil([] { return !UiQuery::IsOpen(PanelType::LackPanel); }, 200);
  host().RunGameSeconds(1.0f);
  EXPECT_FALSE(UiQuery::IsOpen(PanelType::LackPanel));
  EXPECT_EQ(data()->TotalGold(), before + 1000);
  EXPECT_EQ(openAtGoldChange, std::vector<bool>{false}) << "paid once, with the dialog already closed";
}

TEST_F(LackPanelTest, WithNoVideoReadyTheTipShowsAndNothingIsPaid) {
  ListenForGold();  // a fresh game fills no ads
  Open(PanelType::LackPanel);
  const int before = data()->TotalGold();
  TapOrFail("ADBtn");
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::TipPanel));
  EXPECT_EQ(TextOf("Tip"), "广告还在准备中!");
  EXPECT_TRUE(UiQuery::IsOpen(PanelType::LackPanel)) << "the player may try again";
  host().RunGameSeconds(5.0f);
  EXPECT_EQ(data()->TotalGold(), before);
  EXPECT_TRUE(openAtGoldChange.empty());
}

}  // namespace
}  // namespace sl::test
