/*
 * Runs four kinds of ads (splash, banner, reward video and interstitial) behind one facade. Start
 * configures the network, and its answer loads the splash and the banner; Update then loads the
 * two video kinds one after the other. Load listeners put an arrived ad into the manager's field
 * for its kind, and the Show methods test that field to see whether an ad is ready. Callers'
 * callbacks wait in the manager until an interaction listener runs them. A finished video is
 * disposed and the next one requested, since each loaded video serves one showing.
 */
#include "services/ADManager.h"

#include <cstdint>

#include "BuildSettings.h"
#include "app/Common.h"
#include "app/Strings.h"
#include "app/Tip.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "services/MediationLocalConfig.h"

namespace sl {

SL_REGISTER_COMPONENT(ADManager);


namespace {

// Placeholder texts the mediation layer wants filled in.
constexpr const char* kSegmentChannel = "channel_siegeline";
constexpr const char* kSegmentSubChannel = "sub_channel_siegeline";
constexpr const char* kSegmentUserId = "user_id_siegeline";
constexpr const char* kSegmentValueGroup = "value_group_siegeline";
constexpr const char* kBannerScenarioId = "banner-m-scenarioId";
constexpr const char* kMiniProgramAppId = "mini_program_app_id";
constexpr const char* kRewardExtraKey = "mediationRewardExtra";
constexpr const char* kRewardExtraValue = "reward_extra_siegeline";
constexpr const char* kCustomDataKey = "networkCustomData";
constexpr const char* kCustomDataValue = "custom_data_siegeline";

// An empty function becomes an empty CallBack, not a keyed entry around nothing. That keeps the
// emptiness test in OnRewardArrived meaningful, and nothing ends up calling an empty
// std::function, which would throw.
CallBack FromFunction(const void* owner, std::function<void()> fn) {
  // A distinct key per request: each callback stays its own entry.
  static std::uintptr_t nextKey = 1;
  if (!fn) return CallBack();
  return CallBack(CallBack::Keyed(owner, nextKey++, std::move(fn)));
}

}  // namespace

// Listeners --------------------------------------------------------------
// Each holds a weak handle: answers that arrive after the facade is gone
// are dropped.

class ADManager::SplashAdInteractionListener : public AdEventListener {
 public:
  explicit SplashAdInteractionListener(ADManager* m) : manager(m) {}
  void OnShow() override { OnAdDidShow(); }
  void OnClose() override { OnAdClose(); }

  // Game time stands still while the splash covers the screen.
  void OnAdDidShow() { Time::SetTimeScale(0); }
  void OnAdClose() {
    // The clock restarts before the manager is looked up, so the game does not stay frozen when
    // the manager is already gone.
    Time::SetTimeScale(1);
    if (ADManager* m = manager.Get()) m->DisposeSplash();
  }
  Handle<ADManager> manager;
};

class ADManager::SplashAdListener : public AdLoadListener {
 public:
  explicit SplashAdListener(ADManager* m) : manager(m) {}
  void OnLoadFailed(int code, const std::string& message) override { OnSplashLoadFail(code, message); }
  void OnLoaded(const std::shared_ptr<Ad>& ad) override { OnSplashLoadSuccess(ad); }
  void OnRendered(const std::shared_ptr<Ad>& ad) override { OnSplashRenderSuccess(ad); }

  void OnSplashLoadFail(int, const std::string&) {
    if (ADManager* m = manager.Get()) m->DisposeSplash();
  }
  void OnSplashLoadSuccess(const std::shared_ptr<Ad>&) { Log::Info("splash load success"); }
  // The splash is stored here, once it is rendered, and not at load success, which only logs.
  void OnSplashRenderSuccess(const std::shared_ptr<Ad>& ad) {
    ADManager* m = manager.Get();
    if (!m) return;
    m->splashAd = ad;
    // The listener is attached before Show, so that it is in place when the show event stops game
    // time.
    ad->SetEventListener(std::make_shared<SplashAdInteractionListener>(m));
    // A splash that renders after the hand-over stays stored but never shows.
    if (!Common::GameStart) ad->Show();
  }
  Handle<ADManager> manager;
};

class ADManager::ExpressBannerAdListener : public AdLoadListener {
 public:
  explicit ExpressBannerAdListener(ADManager* m) : manager(m) {}
  void OnLoaded(const std::shared_ptr<Ad>& ad) override { OnBannerAdLoad(ad); }

  void OnBannerAdLoad(const std::shared_ptr<Ad>& ad) {
    ADManager* m = manager.Get();
    if (!m) return;
    m->mExpressBannerAd = ad;
    ad->SetSlideInterval(30000);
    // True when the banner was asked for while it was still loading. The field above is already
    // set, so ShowBanner places this banner instead of starting another load.
    if (m->bannerShowState) m->ShowBanner(true);
  }
  Handle<ADManager> manager;
};

class ADManager::RewardAdInteractionListener : public AdEventListener {
 public:
  explicit RewardAdInteractionListener(ADManager* m) : manager(m) {}
  void OnReward(bool valid, int type, const std::map<std::string, std::string>& extra) override {
    OnRewardArrived(valid, type, extra);
  }
  void OnClose() override { OnAdClose(); }

  // The reward runs once; validity, type and extras are not consulted.
  void OnRewardArrived(bool, int, const std::map<std::string, std::string>&) {
    ADManager* m = manager.Get();
    if (!m || !m->videoCallBack) return;
    // Copied out and cleared before it runs: a second reward event finds nothing to pay, and a
    // callback that the reward itself registers is not wiped afterwards.
    CallBack reward = m->videoCallBack;
    m->videoCallBack = CallBack();
    reward();
  }
  // Closing leaves a callback that has not been paid in place, so a player who closes early gets
  // nothing at this point. The next video shown replaces it.
  void OnAdClose() {
    ADManager* m = manager.Get();
    if (!m) return;
    if (m->rewardAd) m->rewardAd->Dispose();
    m->rewardAd = nullptr;
    m->LoadReward();
  }
  Handle<ADManager> manager;
};

class ADManager::RewardVideoAdListener : public AdLoadListener {
 public:
  explicit RewardVideoAdListener(ADManager* m) : manager(m) {}
  void OnLoaded(const std::shared_ptr<Ad>& ad) override { OnRewardVideoAdLoad(ad); }

  void OnRewardVideoAdLoad(const std::shared_ptr<Ad>& ad) {
    ADManager* m = manager.Get();
    if (!m) return;
    m->rewardAd = ad;
    ad->SetEventListener(std::make_shared<RewardAdInteractionListener>(m));
  }
  Handle<ADManager> manager;
};

class ADManager::FullScreenAdInteractionListener : public AdEventListener {
 public:
  explicit FullScreenAdInteractionListener(ADManager* m) : manager(m) {}
  void OnShow() override { OnAdShow(); }
  void OnClose() override { OnAdClose(); }
  void OnVideoComplete() override { OnVideoCompleteEvent(); }
  // An error or a skip also counts as done, so the flow waiting behind the interstitial goes on
  // however the ad ends.
  void OnVideoError() override { OnHandleDone(); }
  void OnSkip() override { OnSkippedVideo(); }

  void OnAdShow() { Log::Info("ad show"); }
  void OnAdClose() {
    Log::Error("the ad close");
    OnHandleDone();
  }
  void OnVideoCompleteEvent() {
    Log::Info("video complete");
    OnHandleDone();
  }
  void OnSkippedVideo() {
    Log::Info("skipped");
    OnHandleDone();
  }

 private:
  // Completion and closing both end up here: the continuation runs the
  // first time only, and every run starts the next load.
  void OnHandleDone() {
    ADManager* m = manager.Get();
    if (!m) return;
    if (m->fullScreenVideoAd) m->fullScreenVideoAd->Dispose();
    m->fullScreenVideoAd = nullptr;
    // After completion and then closing, the second pass takes an empty callback from here and
    // still calls it, so this relies on an empty CallBack being callable without effect.
    CallBack next = m->interCallBack;
    m->interCallBack = CallBack();
    next();
    m->LoadFullScreenVideoAd();
  }
  Handle<ADManager> manager;
};

class ADManager::FullScreenVideoAdListener : public AdLoadListener {
 public:
  explicit FullScreenVideoAdListener(ADManager* m) : manager(m) {}
  void OnLoaded(const std::shared_ptr<Ad>& ad) override { OnFullScreenVideoAdLoad(ad); }

  void OnFullScreenVideoAdLoad(const std::shared_ptr<Ad>& ad) {
    ADManager* m = manager.Get();
    if (!m) return;
    m->fullScreenVideoAd = ad;
    ad->SetEventListener(std::make_shared<FullScreenAdInteractionListener>(m));
  }
  Handle<ADManager> manager;
};

// The facade ------------------------------------------------------------

ADManager::ADManager()
    : appId(build::kAdAppId),
      splashId(build::kAdSplashId),
      bannerId(build::kAdBannerId),
      videoId(build::kAdRewardId),
      interstitialId(build::kAdInterstitialId) {}

void ADManager::Start() { InitSDK(); }

void ADManager::Update() {
  // Stops just below zero; ShowInterstitial only asks whether time is left.
  if (RateTime >= 0) RateTime -= Time::deltaTime();
  UpdatePreload();
}

void ADManager::InitSDK() {
  AdNetworkConfig c;
  c.appId = appId;
  c.appName = build::kDisplayName;
  c.useMediation = true;
  c.debug = false;
  c.themeStatus = 0;
  c.allowNotifications = true;
  c.multiProcess = false;
  c.directDownloadNetworks = {4, 3, 5};
  c.mediationLocalConfig = MediationLocalConfig::CONFIG_JSON_STR;
  c.userSegment.age = 18;
  c.userSegment.gender = "male";
  c.userSegment.channel = kSegmentChannel;
  c.userSegment.subChannel = kSegmentSubChannel;
  c.userSegment.userId = kSegmentUserId;
  c.userSegment.userValueGroup = kSegmentValueGroup;
  c.userSegment.custom = {{"customKey", "customValue"}};
  c.privacy.canReadPhoneState = false;
  c.privacy.canUseLocation = false;
  c.privacy.latitude = 39.4;
  c.privacy.longitude = 115.7;
  c.privacy.programmaticRecommendation = false;
  c.privacy.canUseOaid = true;
  c.privacy.limitPersonalAds = false;
  c.ageGroup = 0;
  c.paid = false;
  c.titleBarTheme = 0;
  SimulatedAdNetwork::Configure(c);
  // The start may be answered after this object is gone, so the callback holds a weak handle and
  // not a raw this.
  Handle<ADManager> self(this);
  SimulatedAdNetwork::Start([self](bool success, const std::string& message) {
    if (ADManager* m = self.Get()) m->SdkInitCallback(success, message);
  });
}

void ADManager::SdkInitCallback(bool, const std::string&) {
  // A failed start goes the same way: the loads that follow simply fail.
  LoadAndShowSplashAd();
  // Loaded ahead but not shown; the false makes the banner wait for a ShowBanner(true).
  LoadExpressBannerAd(false);
  preloadStep_ = 0;
  preloadWait_ = waitTime;
}

// A negative step is idle, 0 waits to load the reward video, 1 waits to load the interstitial.
// SdkInitCallback arms it at 0. With a waitTime of 2 seconds, the reward load starts about 2
// seconds after the network's answer and the interstitial load about 4 seconds after it.
void ADManager::UpdatePreload() {
  if (preloadStep_ < 0) return;
  preloadWait_ -= Time::deltaTime();
  if (preloadWait_ > 0) return;
  if (preloadStep_ == 0) {
    LoadReward();
    preloadStep_ = 1;
    preloadWait_ = waitTime;
  } else {
    LoadFullScreenVideoAd();
    preloadStep_ = -1;
  }
}

void ADManager::DisposeSplash() {
  if (splashAd) splashAd->Dispose();
  splashAd = nullptr;
}

// Without a loaded video the callback is dropped, not queued: the player sees a tip, a load
// starts, and the caller has to ask again.
void ADManager::ShowRewardVideo(const CallBack& callBack) {
  if (rewardAd) {
    videoCallBack = callBack;
    rewardAd->Show();
    return;
  }
  Tip::Show(Strings::Get("tip.ad_not_ready"));
  LoadReward();
}

void ADManager::ShowRewardVideo(std::function<void()> callBack) {
  ShowRewardVideo(FromFunction(this, std::move(callBack)));
}

// The callback continues the game, so each path leads to it: at once during the pause between ads,
// after the ad when one is loaded, or at once when none is, with a load for the next time. The
// pause of 120 seconds counts from the showing; requests without an ad do not restart it. After an
// ad at second 0, a request at second 50 goes straight on, and one at second 130 may show an ad
// again.
void ADManager::ShowInterstitial(const CallBack& callBack) {
  if (RateTime > 0) {
    callBack();
    return;
  }
  if (fullScreenVideoAd) {
    // Stored before Show, so the listener finds it even if the ad ends immediately.
    interCallBack = callBack;
    RateTime = 120.0f;
    fullScreenVideoAd->Show();
    return;
  }
  callBack();
  LoadFullScreenVideoAd();
}

void ADManager::ShowInterstitial(std::function<void()> callBack) {
  ShowInterstitial(FromFunction(this, std::move(callBack)));
}

void ADManager::ShowBanner(bool state) {
  // A hide also cancels a show still waiting for its banner to load.
  if (!state) bannerShowState = false;
  if (state) {
    // A loaded banner goes 150 pixels above the bottom edge, at y 1770 on a screen 1920 high.
    // Otherwise the load remembers the wish and its listener shows the banner.
    if (mExpressBannerAd)
      mExpressBannerAd->ShowAt(0, Screen::height() - 150);
    else
      LoadExpressBannerAd(true);
    return;
  }
  // Hiding discards the banner, so the next show has to load a new one.
  if (mExpressBannerAd) mExpressBannerAd->Dispose();
  mExpressBannerAd = nullptr;
}

void ADManager::LoadAndShowSplashAd() {
  DisposeSplash();
  // Converts pixels to density-independent units, with 160 dpi as 1. At 480 dpi the density is 3,
  // and 1080 pixels become 360 units; the added 0.5 rounds to the nearest. An unknown dpi of 0
  // falls back to 1, which also avoids dividing by zero.
  float density = Screen::dpi() / 160.0f;
  if (density <= 0) density = 1;
  AdSlot slot;
  slot.slotId = splashId;
  slot.viewWidth = static_cast<int>(Screen::width() / density + 0.5f);
  slot.viewHeight = static_cast<int>(Screen::height() / density + 0.5f);
  slot.imageWidth = Screen::width();
  slot.imageHeight = Screen::height();
  slot.mediation.scenarioId = "ScenarioId";
  slot.mediation.bidNotify = true;
  SimulatedAdNetwork::Load(AdKind::Splash, slot, std::make_shared<SplashAdListener>(this), 3500);
}

void ADManager::LoadExpressBannerAd(bool showState) {
  // Set before the load starts, because the load listener reads it to decide whether to show the
  // banner.
  bannerShowState = showState;
  if (mExpressBannerAd) mExpressBannerAd->Dispose();
  mExpressBannerAd = nullptr;
  float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
  int w = static_cast<int>(Screen::width() / dpi * 160.0f);
  // Keeps the banner at five to one: 1080 pixels at 480 dpi give a width of 360 and a height of
  // 72.
  int h = static_cast<int>(w / 250.0f * 50.0f);
  AdSlot slot;
  slot.slotId = bannerId;
  slot.slideIntervalSeconds = 30;
  slot.viewWidth = w;
  slot.viewHeight = h;
  slot.mediation.bidNotify = true;
  slot.mediation.scenarioId = kBannerScenarioId;
  slot.mediation.extras = {{"miniProgramAppId", kMiniProgramAppId}};
  slot.mediation.showCloseButton = false;
  slot.mediation.muted = true;
  slot.mediation.volume = 0.7f;
  SimulatedAdNetwork::Load(AdKind::Banner, slot, std::make_shared<ExpressBannerAdListener>(this));
}

// The listener does not handle a failed load, so rewardAd then stays null until the next
// ShowRewardVideo requests another.
void ADManager::LoadReward() {
  if (rewardAd) rewardAd->Dispose();
  rewardAd = nullptr;
  AdSlot slot;
  slot.slotId = videoId;
  slot.userId = "user123";
  slot.vertical = true;
  slot.rewardName = "激励";
  // Only passed to the network. What the player receives is decided by the callback given to
  // ShowRewardVideo.
  slot.rewardAmount = 777;
  slot.mediaExtra = "media_extra";
  slot.mediation.extras = {{kRewardExtraKey, kRewardExtraValue}, {kCustomDataKey, kCustomDataValue}};
  slot.mediation.scenarioId = "reward-m-scenarioId";
  slot.mediation.bidNotify = true;
  slot.mediation.useSurfaceView = false;
  SimulatedAdNetwork::Load(AdKind::Reward, slot, std::make_shared<RewardVideoAdListener>(this));
}

// Reached from the preload, after a finished interstitial and from a request that found none.
// There is no retry after a failure; the next such request loads again.
void ADManager::LoadFullScreenVideoAd() {
  if (fullScreenVideoAd) fullScreenVideoAd->Dispose();
  fullScreenVideoAd = nullptr;
  AdSlot slot;
  slot.deepLinks = true;
  slot.imageWidth = 1080;
  slot.imageHeight = 1920;
  slot.slotId = interstitialId;
  slot.vertical = true;
  slot.mediation.muted = true;
  slot.mediation.volume = 0.7f;
  slot.mediation.scenarioId = "ScenarioId";
  slot.mediation.useSurfaceView = false;
  slot.mediation.bidNotify = true;
  SimulatedAdNetwork::Load(AdKind::FullScreen, slot, std::make_shared<FullScreenVideoAdListener>(this));
}

}  // namespace sl
