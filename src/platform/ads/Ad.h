// One loaded advertisement of the simulated network. The game shows and
// disposes it; the viewer (the window host's overlay, or the headless
// script) watches, skips or closes it.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdTypes.h"

namespace sl {

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(int id, AdKind kind, AdSlot slot);

  int id() const { return id_; }
  AdKind kind() const { return kind_; }
  const AdSlot& slot() const { return slot_; }

  // The game's side -------------------------------------------------------
  void SetEventListener(std::shared_ptr<AdEventListener> listener) { listener_ = std::move(listener); }
  // Full-screen kinds and the splash. An ad is shown at most once.
  void Show();
  // Banners, at a screen position in pixels (top-left of the banner).
  void ShowAt(int x, int y);
  void SetSlideInterval(int milliseconds) { slideIntervalMs_ = milliseconds; }
  int slideIntervalMs() const { return slideIntervalMs_; }
  // Takes it off the screen for good; it is never used again.
  void Dispose();

  bool showing() const { return showing_; }
  bool disposed() const { return disposed_; }
  // A video watched to its end; it stays up until the player closes it.
  bool watched() const { return watched_; }
  int x() const { return x_; }
  int y() const { return y_; }
  // Real seconds since it was shown.
  float shownSeconds() const;

  // The viewer's side (overlay controls, headless script) ------------------
  // Plays the video to its end: a rewarded video earns its reward. The ad
  // stays up until closed; a splash's countdown ends it.
  void WatchToEnd();
  // Skips the video (no reward) and ends the ad.
  void Skip();
  // The close control.
  void Close();
  void Click();

 private:
  friend class SimulatedAdNetwork;
  void Raise(void (AdEventListener::*event)());
  void End();

  int id_;
  AdKind kind_;
  AdSlot slot_;
  std::shared_ptr<AdEventListener> listener_;
  bool showing_ = false;
  bool shownOnce_ = false;
  bool watched_ = false;
  bool disposed_ = false;
  int x_ = 0;
  int y_ = 0;
  int slideIntervalMs_ = 0;
  double shownAt_ = 0;
  // What the script's viewer does once it is up.
  AdViewer viewer_ = AdViewer::Wait;
  float viewSeconds_ = 0;
};

}  // namespace sl
