/*
 * Carries one ad from showing to closing and reports each step to its listener through the
 * network's queue. Nearly every step first checks that the ad is showing, so calls out of turn do
 * nothing.
 */
#include "platform/ads/Ad.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/time/Time.h"

namespace sl {

Ad::Ad(int id, AdKind kind, AdSlot slot) : id_(id), kind_(kind), slot_(std::move(slot)) {}

void Ad::Raise(void (AdEventListener::*event)()) {
  // Wraps the chosen listener method so that the queue can call it later.
  SimulatedAdNetwork::Queue(listener_, [event](AdEventListener& l) { (l.*event)(); });
}

void Ad::Show() { ShowAt(x_, y_); }

void Ad::ShowAt(int x, int y) {
  if (disposed_) return;
  x_ = x;
  y_ = y;
  if (showing_) return;                               // already up: a banner just moves
  if (shownOnce_ && kind_ != AdKind::Banner) return;  // a video or splash plays once
  showing_ = true;
  shownOnce_ = true;
  shownAt_ = Time::realtimeSinceStartup();
  // The ad must be owned by a shared_ptr, or shared_from_this throws.
  SimulatedAdNetwork::OnShown(shared_from_this());
  Raise(&AdEventListener::OnShow);
}

void Ad::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (showing_) {
    // No close event is raised here, unlike in End.
    showing_ = false;
    SimulatedAdNetwork::OnHidden(*this);
  }
  // Events already raised still arrive; nothing new is raised from here on.
}

float Ad::shownSeconds() const { return showing_ ? static_cast<float>(Time::realtimeSinceStartup() - shownAt_) : 0.0f; }

void Ad::End() {
  showing_ = false;
  SimulatedAdNetwork::OnHidden(*this);
  Raise(&AdEventListener::OnClose);
}

void Ad::WatchToEnd() {
  if (!showing_) return;
  switch (kind_) {
    case AdKind::Splash:
      End();
      break;
    case AdKind::Banner:
      break;
    // A finished reward or full-screen video stays up until Skip or Close; the watched flag keeps
    // a second call from granting the reward again.
    case AdKind::Reward:
      if (watched_) return;
      watched_ = true;
      Raise(&AdEventListener::OnVideoComplete);
      // Amount and name are copied, so the event does not depend on the ad still existing.
      SimulatedAdNetwork::Queue(listener_, [amount = slot_.rewardAmount, name = slot_.rewardName](AdEventListener& l) {
        l.OnReward(true, 0, {{"rewardName", name}, {"rewardAmount", std::to_string(amount)}});
      });
      break;
    case AdKind::FullScreen:
      if (watched_) return;
      watched_ = true;
      Raise(&AdEventListener::OnVideoComplete);
      break;
  }
}

void Ad::Skip() {
  if (!showing_) return;
  if (kind_ == AdKind::Reward || kind_ == AdKind::FullScreen) {
    // After a full watch this only closes the ad.
    if (!watched_) Raise(&AdEventListener::OnSkip);
  }
  End();
}

void Ad::Close() {
  if (showing_) End();
}

void Ad::Click() {
  if (showing_) Raise(&AdEventListener::OnClick);
}

}  // namespace sl
