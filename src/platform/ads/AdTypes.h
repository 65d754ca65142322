// What the game tells the advertising network: the start-up configuration
// and the description of an ad slot to load.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sl {

enum class AdKind { Splash, Banner, Reward, FullScreen };

const char* AdKindName(AdKind kind);

// The mediation layer's part of a slot.
struct MediationSlot {
  std::string scenarioId;
  bool bidNotify = false;
  bool muted = false;
  float volume = 1.0f;
  bool showCloseButton = true;  // banners
  bool useSurfaceView = false;  // videos
  std::map<std::string, std::string> extras;
};

struct AdSlot {
  std::string slotId;
  // Accepted view size in density-independent units (splash, banner).
  int viewWidth = 0;
  int viewHeight = 0;
  // Accepted image size in pixels.
  int imageWidth = 0;
  int imageHeight = 0;
  bool vertical = true;
  bool deepLinks = false;
  int slideIntervalSeconds = 0;  // banner rotation
  // Rewarded videos.
  std::string userId;
  std::string rewardName;
  int rewardAmount = 0;
  std::string mediaExtra;
  MediationSlot mediation;
};

struct AdUserSegment {
  int age = 0;
  std::string gender;
  std::string channel;
  std::string subChannel;
  std::string userId;
  std::string userValueGroup;
  std::map<std::string, std::string> custom;
};

struct AdPrivacy {
  bool canReadPhoneState = true;
  bool canUseLocation = true;
  double latitude = 0;
  double longitude = 0;
  // Mediation layer.
  bool programmaticRecommendation = true;
  bool canUseOaid = true;
  bool limitPersonalAds = false;
};

// Handed to the network once, before it starts.
struct AdNetworkConfig {
  std::string appId;
  std::string appName;
  bool useMediation = false;
  bool debug = false;
  int themeStatus = 0;
  bool allowNotifications = true;
  bool multiProcess = false;
  std::vector<int> directDownloadNetworks;  // the network's numbering of connection types
  std::string mediationLocalConfig;         // passed through untouched
  AdUserSegment userSegment;
  AdPrivacy privacy;
  int ageGroup = 0;
  bool paid = false;
  int titleBarTheme = 0;
};

}  // namespace sl
