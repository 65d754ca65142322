// The game's one facade over the advertising network: starts it, shows the
// splash while the game is loading, keeps a rewarded and a full-screen video
// preloaded, shows the banner on request and answers the screens through
// plain callbacks. Screens never talk to the network themselves.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/MonoSingleton.h"
#include "app/Multicast.h"
#include "platform/ads/Ad.h"
#include "platform/ads/AdListeners.h"

namespace sl {

class ADManager : public MonoSingleton<ADManager> {
 public:
  static constexpr const char* kObjectName = "ADManager";

  // Ids at the network (build settings).
  std::string appId;
  std::string splashId;
  std::string bannerId;
  std::string videoId;
  std::string interstitialId;

  float waitTime = 0.2f;   // between the three preloads at start
  float RateTime = 30.0f;  // game seconds until the next full-screen ad may show
  CallBack interCallBack;  // continuation of the full-screen ad being shown
  CallBack videoCallBack;  // reward of the rewarded video being shown
  bool bannerShowState = false;

  std::shared_ptr<Ad> rewardAd;
  std::shared_ptr<Ad> mExpressBannerAd;
  std::shared_ptr<Ad> splashAd;
  std::shared_ptr<Ad> fullScreenVideoAd;

  ADManager();

  // Runs callBack once when the reward arrives. With no video ready the tip
  // "广告还在准备中!" shows instead, a load starts and callBack never runs.
  void ShowRewardVideo(const CallBack& callBack);
  void ShowRewardVideo(std::function<void()> callBack);
  // Runs callBack exactly once: at once when paced out or when nothing is
  // loaded, else when the full-screen ad ends.
  void ShowInterstitial(const CallBack& callBack);
  void ShowInterstitial(std::function<void()> callBack);
  void ShowBanner(bool state);
  void LoadAndShowSplashAd();
  void LoadReward();
  void LoadExpressBannerAd(bool showState);
  void LoadFullScreenVideoAd();

  void Start() override;
  void Update() override;

  // Listeners of the network's answers, one per event group.
  class SplashAdListener;
  class SplashAdInteractionListener;
  class ExpressBannerAdListener;
  class RewardVideoAdListener;
  class RewardAdInteractionListener;
  class FullScreenVideoAdListener;
  class FullScreenAdInteractionListener;

 private:
  void InitSDK();
  void SdkInitCallback(bool success, const std::string& message);
  void UpdatePreload();
  void DisposeSplash();

  // The preload routine after start-up: banner, wait, reward, wait, full-screen.
  int preloadStep_ = -1;
  float preloadWait_ = 0;
};

}  // namespace sl
