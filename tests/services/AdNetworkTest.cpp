/*
 * Checks the simulated advertising network by itself, without the facade that normally calls it. A
 * test starts the network with a script, requests loads through a recorder, and runs frames until
 * the answers are due. The recorder writes load answers as short strings and keeps the
 * advertisement it was given; Watch then points that advertisement's events at the same log. Whole
 * logs are compared, so a missing, doubled or misplaced event fails a test. Answers and events
 * come from the frame loop, so nothing is expected in a log until frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/host/headless/HeadlessHost.h"

namespace sl {
namespace {

constexpr float kFrame = 0.05f;

// Writes down the answer to its load.
struct Recorder : AdLoadListener {
  std::vector<std::string> log;
  // Stays null when the load fails, so tests assert it before they use it.
  std::shared_ptr<Ad> ad;
  void OnLoadFailed(int code, const std::string& message) override {
    log.push_back("failed " + std::to_string(code) + " " + message);
  }
  void OnLoaded(const std::shared_ptr<Ad>& a) override {
    ad = a;
    log.push_back("loaded");
  }
  void OnRendered(const std::shared_ptr<Ad>&) override { log.push_back("rendered"); }
  void OnCached(const std::shared_ptr<Ad>&) override { log.push_back("cached"); }
};

// Writes down an ad's events into its recorder's log.
struct Events : AdEventListener {
  // The log is borrowed, so the recorder that owns it must outlive this listener.
  explicit Events(std::vector<std::string>* l) : log(l) {}
  std::vector<std::string>* log;
  void OnShow() override { log->push_back("show"); }
  void OnSkip() override { log->push_back("skip"); }
  void OnVideoComplete() override { log->push_back("complete"); }
  void OnReward(bool valid, int, const std::map<std::string, std::string>&) override {
    log->push_back(valid ? "reward" : "invalid reward");
  }
  void OnClose() override { log->push_back("close"); }
};

void Watch(Recorder& r) {
  // Drops the load answers, so the log then holds events alone. The recorder must already have its
  // advertisement.
  r.log.clear();
  r.ad->SetEventListener(std::make_shared<Events>(&r.log));
}

class AdNetworkTest : public ::testing::Test {
 protected:
  AdNetworkTest() : host_({.frameSeconds = kFrame, .mainScene = ""}) {}

  // Starts the network as `script` says and waits for its answer.
  void StartNetwork(const AdScript& script) {
    SimulatedAdNetwork::Script() = script;
    SimulatedAdNetwork::Configure(AdNetworkConfig{.appId = "1234567"});
    SimulatedAdNetwork::Start([this](bool ok, const std::string&) { startAnswers_.push_back(ok); });
    // The extra frame makes sure the loop has passed the start delay, so the answer is in before
    // the caller goes on.
    RunSeconds(script.startSeconds + kFrame);
  }
  void RunSeconds(float s) { host_.RunFrames(static_cast<int>(std::ceil(s / kFrame))); }
  // With the default of 0 no time-out cuts the load short; a 0.5 s load still gets its fill. The
  // caller keeps the returned recorder to read the answer later.
  std::shared_ptr<Recorder> LoadOne(AdKind kind, int timeoutMs = 0) {
    auto r = std::make_shared<Recorder>();
    SimulatedAdNetwork::Load(kind, AdSlot{.slotId = "900000001"}, r, timeoutMs);
    return r;
  }

  HeadlessHost host_;
  // Gathers the answers of all starts in one test, so after a second start the last entry is the
  // one to look at.
  std::vector<bool> startAnswers_;
};

TEST_F(AdNetworkTest, LoadsAnswerOnceAfterTheirDelayFromTheFrameLoop) {
  AdScript script = AdScript::NoFill();
  script.reward = {.fill = true, .loadSeconds = 0.5f};
  // The banner's delay is shorter than the reward's, so at 0.4 s one has answered and the other
  // has not.
  script.banner = {.fill = false, .errorCode = 30007, .errorMessage = "no banner today", .loadSeconds = 0.3f};
  StartNetwork(script);
  ASSERT_EQ(startAnswers_, std::vector<bool>{true});

  auto reward = LoadOne(AdKind::Reward);
  auto banner = LoadOne(AdKind::Banner);
  EXPECT_TRUE(reward->log.empty()) << "never answered inside the call";
  EXPECT_EQ(SimulatedAdNetwork::PendingLoads(AdKind::Reward), 1);
  RunSeconds(0.4f);
  EXPECT_TRUE(reward->log.empty()) << "not before its delay";
  EXPECT_EQ(banner->log, std::vector<std::string>{"failed 30007 no banner today"});
  RunSeconds(0.2f);
  EXPECT_EQ(reward->log, (std::vector<std::string>{"loaded", "cached"}));
  RunSeconds(1.0f);
  EXPECT_EQ(reward->log.size(), 2u) << "one answer per load";
  ASSERT_TRUE(reward->ad);
  EXPECT_EQ(reward->ad->slot().slotId, "900000001");
  // The failed banner load stays in the list beside the filled one.
  EXPECT_EQ(SimulatedAdNetwork::Loads().size(), 2u);
}

TEST_F(AdNetworkTest, LoadsFailBeforeAndAfterAFailedStartAndOnTimeOut) {
  // Not started yet.
  auto early = LoadOne(AdKind::Reward);
  RunSeconds(1.0f);
  EXPECT_EQ(early->log, std::vector<std::string>{"failed 40001 the ad network is not started"});

  AdScript script = AdScript::Interactive();
  script.splash.loadSeconds = 4.0f;
  StartNetwork(script);
  // The 3500 ms limit runs out before the 4 s load would end, so silence at 3.4 s and a failure at
  // 3.6 s place the time-out between them.
  auto slow = LoadOne(AdKind::Splash, 3500);
  RunSeconds(3.4f);
  EXPECT_TRUE(slow->log.empty());
  RunSeconds(0.2f);
  EXPECT_EQ(slow->log, std::vector<std::string>{"failed 40002 the load timed out"});

  // The first start succeeded; the reset clears the way for a second one that fails.
  Engine::Reset();
  script.startSucceeds = false;
  StartNetwork(script);
  EXPECT_EQ(startAnswers_.back(), false);
  auto after = LoadOne(AdKind::Reward);
  RunSeconds(1.0f);
  EXPECT_EQ(after->log, std::vector<std::string>{"failed 40001 the ad network is not started"});
}

TEST_F(AdNetworkTest, ViewerActionsRaiseTheirEventsOnTheNextFrame) {
  struct Case {
    AdKind kind;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*act)(Ad&);
    std::vector<std::string> events;
  };
  // The kinds end differently. A reward or full-screen video that is watched to the end stays up
  // until Close, and a second end adds no event. A skip closes by itself, and so does a splash
  // watched to its end, which also raises no completion.
  const Case cases[] = {
      {AdKind::Reward, [](Ad& a) { a.WatchToEnd(), a.Close(); }, {"show", "complete", "reward", "close"}},
      {AdKind::Reward, [](Ad& a) { a.Skip(); }, {"show", "skip", "close"}},
      {AdKind::Reward, [](Ad& a) { a.Close(); }, {"show", "close"}},
      {AdKind::FullScreen, [](Ad& a) { a.WatchToEnd(), a.WatchToEnd(), a.Close(); }, {"show", "complete", "close"}},
      {AdKind::Splash, [](Ad& a) { a.WatchToEnd(); }, {"show", "close"}},
  };
  StartNetwork(AdScript::Interactive());
  for (const Case& c : cases) {
    auto r = LoadOne(c.kind);
    RunSeconds(1.0f);
    ASSERT_TRUE(r->ad) << AdKindName(c.kind);
    Watch(*r);
    r->ad->Show();
    host_.RunFrames(1);
    EXPECT_EQ(SimulatedAdNetwork::ShowingOf(c.kind), r->ad);
    c.act(*r->ad);
    EXPECT_EQ(r->log, std::vector<std::string>{"show"}) << "events wait for the frame loop";
    host_.RunFrames(1);
    EXPECT_EQ(r->log, c.events) << AdKindName(c.kind);
    EXPECT_TRUE(SimulatedAdNetwork::Showing().empty());
    r->ad->Show();
    host_.RunFrames(1);
    EXPECT_TRUE(SimulatedAdNetwork::Showing().empty()) << "an ad plays once";
  }
}

TEST_F(AdNetworkTest, BannersMoveAndDisposedAdsNeverShow) {
  StartNetwork(AdScript::Interactive());
  auto banner = LoadOne(AdKind::Banner);
  auto video = LoadOne(AdKind::FullScreen);
  RunSeconds(1.0f);
  ASSERT_TRUE(banner->ad && video->ad);
  banner->ad->ShowAt(0, 1770);
  // A second call on a showing banner moves it to 1700 and does not add another, so the list still
  // has one entry.
  banner->ad->ShowAt(0, 1700);
  ASSERT_EQ(SimulatedAdNetwork::Showing().size(), 1u);
  EXPECT_EQ(banner->ad->y(), 1700);
  banner->ad->Dispose();
  video->ad->Dispose();
  video->ad->Show();
  banner->ad->ShowAt(0, 0);
  EXPECT_TRUE(SimulatedAdNetwork::Showing().empty());
}

TEST_F(AdNetworkTest, ScriptedViewerActsAfterItsSeconds) {
  AdScript script = AdScript::Interactive();
  // Unlike the direct WatchToEnd call on a reward video, the scripted viewer also closes it, so
  // one setting yields the whole run of events.
  script.reward.viewer = AdViewer::WatchToEnd;
  script.reward.viewSeconds = 2.0f;
  StartNetwork(script);
  auto r = LoadOne(AdKind::Reward);
  RunSeconds(1.0f);
  ASSERT_TRUE(r->ad);
  Watch(*r);
  r->ad->Show();
  // The 2 s count from the show: at 1.5 s just the show is logged, and at 2.5 s the rest has
  // followed.
  RunSeconds(1.5f);
  EXPECT_EQ(r->log, std::vector<std::string>{"show"});
  RunSeconds(1.0f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"show", "complete", "reward", "close"}));
}

}  // namespace
}  // namespace sl
