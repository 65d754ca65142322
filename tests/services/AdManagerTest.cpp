/*
 * Drives the advertising facade through a headless run of the main scene, with a scripted network
 * answering its loads. A case builds a script, Boot starts the scene with it, and frames are then
 * run by hand, so loads, views and closes fall at known times. The cases call the show methods and
 * compare what the network recorded as loaded or showing, what the callbacks counted and which
 * tips were caught. Boot has to come before any use of the facade pointer, and Preload before a
 * case that expects a loaded advertisement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "app/MessageManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "screens/loading/LoadingPanel.h"
#include "services/ADManager.h"
#include "support/TestSupport.h"

namespace sl {
namespace {

constexpr float kFrame = 0.05f;
constexpr const char* kNotReady = "广告还在准备中!";

// The "not ready" tips among whatever else puts up tips meanwhile.
struct Tips {
  // Boot does not clear this, so it runs on over all the boots of one test.
  int notReady = 0;
  // The comparison adds 0 or 1, so other tips leave the count alone.
  void OnHandleTipMessage(std::string text) { notReady += text == kNotReady; }
};

// Every format fills after half a second; the viewer waits unless told.
AdScript Filling() {
  AdScript s = AdScript::Interactive();
  s.splash.fill = false;  // most cases want game time running
  return s;
}

class AdManagerTest : public ::testing::Test {
 protected:
  // The main scene with the network answering as `script` says, one frame
  // in: the facade has asked the network to start.
  void Boot(const AdScript& script) {
    host_.emplace(HeadlessOptions{.frameSeconds = kFrame, .dataDir = tmp_.Str()});
    // The script must be in place before the first frame, since the facade asks the network to
    // start in that frame.
    SimulatedAdNetwork::Script() = script;
    MessageManager::AddListener("OnHandleTipMessage", &tips_, &Tips::OnHandleTipMessage);
    host_->RunFrames(1);
    // Fetched again on each boot: the manager is a component in the scene, so a pointer from an
    // earlier host must not be used.
    ads = ADManager::Instance();
  }
  // Past the start-up preloads.
  void Preload() { RunReal(2.0f); }
  // Rounds up to whole frames, so 2 s is 40 frames of 0.05 s. Frames keep coming while the time
  // scale is 0, so this can run through a splash that holds game time still.
  void RunReal(float seconds) { host_->RunFrames(static_cast<int>(std::ceil(seconds / kFrame))); }
  // Game time past the first 30 s.
  void PastStartWindow() { host_->RunGameSeconds(30.5f - Time::time()); }
  int LoadsOf(AdKind kind) const {
    int n = 0;
    // Counts requests, whether they were filled, failed or are still pending.
    for (const auto& l : SimulatedAdNetwork::Loads()) n += l.kind == kind;
    return n;
  }

  // Declared before the host so that it is destroyed after it: the host's data folder lies in
  // here.
  test::TempDir tmp_;
  // Optional so that one test can take a scene down and boot another.
  std::optional<HeadlessHost> host_;
  Tips tips_;
  ADManager* ads = nullptr;
};

TEST_F(AdManagerTest, StartsTheNetworkThenPreloadsEachFormatInTurn) {
  Boot(Filling());
  EXPECT_EQ(ADManager::Instance(), GameObject::Find("Game/ADManager")->GetComponent<ADManager>());
  EXPECT_EQ(SimulatedAdNetwork::config().appId, build::kAdAppId);
  EXPECT_EQ(SimulatedAdNetwork::config().appName, build::kDisplayName);
  Preload();
  const auto& loads = SimulatedAdNetwork::Loads();
  // The splash is requested too, though the script gives it no fill, so there are four loads and
  // not three.
  ASSERT_EQ(loads.size(), 4u);
  const AdKind kinds[] = {AdKind::Splash, AdKind::Banner, AdKind::Reward, AdKind::FullScreen};
  const char* slots[] = {build::kAdSplashId, build::kAdBannerId, build::kAdRewardId, build::kAdInterstitialId};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loads[i].kind, kinds[i]);
    EXPECT_EQ(loads[i].slot.slotId, slots[i]);
  }
  // The small tolerance absorbs float rounding in the two time stamps.
  EXPECT_GE(loads[2].requestedAt - loads[1].requestedAt, 0.2f - 1e-4f) << "waitTime between preloads";
  EXPECT_GE(loads[3].requestedAt - loads[2].requestedAt, 0.2f - 1e-4f);
  EXPECT_EQ(loads[1].slot.viewWidth, 1080);  // 1080 px at 160 dpi
  EXPECT_EQ(loads[1].slot.viewHeight, 216);  // 5:1
  EXPECT_EQ(loads[2].slot.rewardAmount, 777);
  EXPECT_TRUE(ads->rewardAd && ads->fullScreenVideoAd && ads->mExpressBannerAd);
  EXPECT_TRUE(SimulatedAdNetwork::Showing().empty()) << "the banner is preloaded, not shown";
}

TEST_F(AdManagerTest, RewardRunsOnceOnlyWhenItArrives) {
  struct Case {
    AdViewer viewer;
    int rewards;
  };
  for (const Case& c : {Case{AdViewer::WatchToEnd, 1}, Case{AdViewer::Skip, 0}, Case{AdViewer::Close, 0}}) {
    AdScript script = Filling();
    script.reward.viewer = c.viewer;
    script.reward.viewSeconds = 1.0f;
    Boot(script);
    Preload();
    // Holding the old video keeps it alive, so it can still be asked whether it was disposed, and
    // the next one cannot turn up at the same address.
    std::shared_ptr<Ad> shown = ads->rewardAd;
    ASSERT_TRUE(shown);
    int rewards = 0;
    ads->ShowRewardVideo([&rewards] { ++rewards; });
    EXPECT_EQ(rewards, 0);
    // Half a second falls inside the 1 s view, so the video must still be up.
    RunReal(0.5f);
    EXPECT_EQ(SimulatedAdNetwork::ShowingOf(AdKind::Reward), shown);
    // Covers the rest of the view, the close and the half-second load of the next video.
    RunReal(3.0f);
    EXPECT_EQ(rewards, c.rewards) << static_cast<int>(c.viewer);
    EXPECT_TRUE(SimulatedAdNetwork::Showing().empty());
    EXPECT_TRUE(ads->rewardAd && ads->rewardAd != shown) << "the next video is loaded after the close";
    EXPECT_TRUE(shown->disposed());
    EXPECT_EQ(tips_.notReady, 0);
    host_.reset();
  }
}

TEST_F(AdManagerTest, RewardWithNoVideoReadyShowsTheTipLoadsOneAndDropsTheCallback) {
  AdScript script = Filling();
  script.reward.fill = false;
  Boot(script);
  Preload();
  ASSERT_FALSE(ads->rewardAd);
  int dropped = 0;
  int loadsBefore = LoadsOf(AdKind::Reward);
  // The network reads the script as it stands, so this change lets the next request be filled
  // although the preload was not.
  SimulatedAdNetwork::Script().reward.fill = true;
  ads->ShowRewardVideo([&dropped] { ++dropped; });
  EXPECT_EQ(tips_.notReady, 1);
  EXPECT_EQ(LoadsOf(AdKind::Reward), loadsBefore + 1);
  RunReal(1.0f);
  ASSERT_TRUE(ads->rewardAd) << "the load the request started";

  // The video now ready is shown; the dropped callback stays dropped.
  int rewards = 0;
  ads->ShowRewardVideo([&rewards] { ++rewards; });
  host_->RunFrames(1);
  auto shown = SimulatedAdNetwork::ShowingOf(AdKind::Reward);
  ASSERT_TRUE(shown);
  shown->WatchToEnd();
  RunReal(0.5f);
  // A second end of the same video must not reward again. The half second before it lets the
  // events of the first end arrive on their own.
  shown->WatchToEnd();
  shown->Close();
  RunReal(2.0f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(tips_.notReady, 1);
}

TEST_F(AdManagerTest, InterstitialIsPacedThirtySecondsInThenEveryHundredTwenty) {
  AdScript script = Filling();
  script.fullScreen.viewer = AdViewer::WatchToEnd;
  script.fullScreen.viewSeconds = 1.0f;
  Boot(script);
  Preload();
  // Capturing starts after the preloads, so their messages cannot satisfy the checks below.
  LogCapture log;
  int done = 0;
  auto next = [&done] { ++done; };

  ads->ShowInterstitial(next);
  EXPECT_EQ(done, 1) << "within the first 30 s it continues at once";
  host_->RunFrames(1);
  EXPECT_TRUE(SimulatedAdNetwork::Showing().empty());

  PastStartWindow();
  ads->ShowInterstitial(next);
  EXPECT_EQ(done, 1) << "waits for the advertisement";
  host_->RunFrames(1);
  EXPECT_TRUE(SimulatedAdNetwork::ShowingOf(AdKind::FullScreen));
  RunReal(3.0f);
  EXPECT_EQ(done, 2) << "completion and close both end it; the continuation runs once";
  EXPECT_TRUE(log.Contains("video complete"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "the ad close"));
  EXPECT_TRUE(ads->fullScreenVideoAd) << "the next one is preloaded";

  // With the 3 s already run, about 113 s have passed since the show, still short of 120. The
  // further 10 s below make it about 123 s.
  host_->RunGameSeconds(110.0f);
  ads->ShowInterstitial(next);
  EXPECT_EQ(done, 3) << "within 120 s of the last one it continues at once";
  host_->RunFrames(1);
  EXPECT_TRUE(SimulatedAdNetwork::Showing().empty());

  host_->RunGameSeconds(10.0f);
  ads->ShowInterstitial(next);
  EXPECT_EQ(done, 3);
  RunReal(3.0f);
  EXPECT_EQ(done, 4);
}

TEST_F(AdManagerTest, InterstitialEndsExactlyOnceWhateverTheViewerDoes) {
  for (AdViewer viewer : {AdViewer::WatchToEnd, AdViewer::Skip, AdViewer::Close}) {
    AdScript script = Filling();
    script.fullScreen.viewer = viewer;
    Boot(script);
    Preload();
    // With a negative value no wait is left, so the case need not run through the first 30 s. A
    // show sets it near 120 and it runs down from there: 2 s later it is about 118, hence the
    // check against 115.
    ads->RateTime = -1;
    int done = 0;
    ads->ShowInterstitial([&done] { ++done; });
    EXPECT_EQ(done, 0);
    RunReal(2.0f);
    EXPECT_EQ(done, 1) << static_cast<int>(viewer);
    EXPECT_GT(ads->RateTime, 115.0f) << "a shown one paces the next";
    host_.reset();
  }
}

TEST_F(AdManagerTest, InterstitialWithNothingLoadedContinuesAtOnceAndLoadsOne) {
  AdScript script = Filling();
  script.fullScreen.fill = false;
  Boot(script);
  Preload();
  PastStartWindow();
  int loadsBefore = LoadsOf(AdKind::FullScreen);
  int done = 0;
  SimulatedAdNetwork::Script().fullScreen.fill = true;
  ads->ShowInterstitial([&done] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(LoadsOf(AdKind::FullScreen), loadsBefore + 1);
  RunReal(1.0f);
  ads->ShowInterstitial([&done] { ++done; });
  // The count stays at 1 because this time a video is up and the viewer does nothing to end it.
  EXPECT_EQ(done, 1) << "not paced: nothing was shown before";
  host_->RunFrames(1);
  EXPECT_TRUE(SimulatedAdNetwork::ShowingOf(AdKind::FullScreen));
}

TEST_F(AdManagerTest, SplashStopsGameTimeWhileShownAndTimesOutWhenSlow) {
  AdScript script = Filling();
  script.splash = {.fill = true, .loadSeconds = 0.5f, .viewer = AdViewer::WatchToEnd, .viewSeconds = 2.0f};
  Boot(script);
  // The splash loads in 0.5 s, so it is up and holding game time before a 1 s wait can run out.
  ads->waitTime = 1.0f;  // the preloads come after the splash has shown
  RunReal(0.6f);
  host_->RunFrames(1);
  ASSERT_TRUE(SimulatedAdNetwork::ShowingOf(AdKind::Splash));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  float frozen = Time::time();
  RunReal(1.0f);
  EXPECT_EQ(Time::time(), frozen) << "game time stands still under the splash";
  EXPECT_EQ(LoadsOf(AdKind::Reward), 0) << "the preload waits are game time";
  // 1 s of the 2 s view has gone, so 1.5 s more pass its end and leave some frames in which game
  // time moves again.
  RunReal(1.5f);
  EXPECT_FALSE(SimulatedAdNetwork::ShowingOf(AdKind::Splash));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(ads->splashAd);
  EXPECT_GT(Time::time(), frozen);
  RunReal(1.0f);
  EXPECT_EQ(LoadsOf(AdKind::Reward), 1);
  host_.reset();

  script.splash.loadSeconds = 4.0f;  // beyond the 3.5 s the splash may take
  Boot(script);
  // Long enough to pass both the time-out at 3.5 s and the moment at 4 s when the fill would have
  // come.
  RunReal(6.0f);
  EXPECT_FALSE(ads->splashAd);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The first boot requested a splash as well, so a count of 1 relies on the load list starting
  // empty with the new host.
  EXPECT_EQ(LoadsOf(AdKind::Splash), 1) << "never retried";
}

TEST_F(AdManagerTest, SplashThatRendersAfterTheHandOverIsKeptButNotShown) {
  AdScript script = Filling();
  script.splash = {.fill = true, .loadSeconds = 0.5f, .viewer = AdViewer::WatchToEnd, .viewSeconds = 2.0f};
  Boot(script);
  // Set after Boot and before the 0.5 s load ends, so the splash is already on its way when the
  // flag changes.
  LoadingPanel::GameStart = true;  // the game moved on before the splash arrived
  RunReal(0.6f);
  host_->RunFrames(1);
  EXPECT_TRUE(ads->splashAd);
  EXPECT_FALSE(SimulatedAdNetwork::ShowingOf(AdKind::Splash));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdManagerTest, BannerShowsAtTheBottomAndAHideDisposesIt) {
  Boot(Filling());
  Preload();
  ads->ShowBanner(true);
  auto banner = SimulatedAdNetwork::ShowingOf(AdKind::Banner);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->x(), 0);
  // The banner's top edge lies 150 px above the bottom of a 1920 px high screen, at 1770.
  EXPECT_EQ(banner->y(), 1920 - 150);
  EXPECT_EQ(banner->slideIntervalMs(), 30000);

  int loads = LoadsOf(AdKind::Banner);
  ads->ShowBanner(false);
  EXPECT_FALSE(SimulatedAdNetwork::ShowingOf(AdKind::Banner));
  EXPECT_FALSE(ads->mExpressBannerAd);
  EXPECT_TRUE(banner->disposed());
  RunReal(1.0f);
  EXPECT_EQ(LoadsOf(AdKind::Banner), loads) << "a hide reloads nothing";

  ads->ShowBanner(true);
  EXPECT_EQ(LoadsOf(AdKind::Banner), loads + 1);
  EXPECT_FALSE(SimulatedAdNetwork::ShowingOf(AdKind::Banner));
  RunReal(1.0f);
  ASSERT_TRUE(SimulatedAdNetwork::ShowingOf(AdKind::Banner)) << "shown as soon as it has loaded";
  EXPECT_NE(SimulatedAdNetwork::ShowingOf(AdKind::Banner), banner);

  // Hidden again before the next one has loaded: it stays hidden.
  ads->ShowBanner(false);
  ads->ShowBanner(true);
  // The load begun by the show is still pending here, so a hide has to withdraw the wish to show
  // and not just remove a banner on screen.
  ads->ShowBanner(false);
  RunReal(1.0f);
  EXPECT_FALSE(SimulatedAdNetwork::ShowingOf(AdKind::Banner));
}

TEST_F(AdManagerTest, AFailedStartGoesOnLikeASuccessfulOne) {
  AdScript script = Filling();
  script.startSucceeds = false;
  Boot(script);
  Preload();
  // The preloads are requested all the same, but none of them leaves an advertisement behind.
  EXPECT_EQ(LoadsOf(AdKind::Reward), 1);
  EXPECT_FALSE(ads->rewardAd || ads->fullScreenVideoAd || ads->mExpressBannerAd);
  int rewards = 0, done = 0;
  ads->ShowRewardVideo([&rewards] { ++rewards; });
  // Otherwise the 30 s start window alone would let the continuation run, and the missing
  // advertisement would go untested.
  ads->RateTime = -1;
  ads->ShowInterstitial([&done] { ++done; });
  RunReal(1.0f);
  EXPECT_EQ(tips_.notReady, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace sl
