// How the simulated network answers: fill or not, how long loads take and
// what the viewer does once an ad is up. Tests write it; the window host
// sets the interactive script (after each engine reset, which brings back
// the no-fill one) and lets its overlay be the viewer.
#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

namespace sl {

// Error codes of failed loads.
namespace AdError {
inline constexpr int kNoFill = 20001;
inline constexpr int kNotStarted = 40001;
inline constexpr int kTimedOut = 40002;
}  // namespace AdError

// What the viewer does with an ad on screen, `viewSeconds` after it shows.
enum class AdViewer {
  Wait,        // nothing: the overlay's controls (or a test) decide
  WatchToEnd,  // watch it through (a rewarded video earns its reward), then close it
  Skip,        // skip the video, which ends it
  Close,       // close it at once (a rewarded video earns nothing)
};

struct AdFill {
  bool fill = false;
  int errorCode = AdError::kNoFill;
  std::string errorMessage = "no ad to show";
  float loadSeconds = 0.5f;  // real seconds until the load answers
  AdViewer viewer = AdViewer::Wait;
  float viewSeconds = 0.0f;
};

struct AdScript {
  bool startSucceeds = true;
  float startSeconds = 0.1f;  // real seconds until the start answers
  AdFill splash, banner, reward, fullScreen;

  AdFill& For(AdKind kind);
  const AdFill& For(AdKind kind) const;

  // Nothing fills (a fresh engine): no ad ever covers a headless run.
  static AdScript NoFill();
  // Every format fills and waits for the overlay's controls; the splash
  // closes by itself after its countdown.
  static AdScript Interactive();
};

}  // namespace sl
