/*
 * Maps an ad kind to its entry in a script and builds two ready-made scripts: one where nothing
 * fills and one where every kind does.
 */
#include "platform/ads/AdScript.h"

namespace sl {

AdFill& AdScript::For(AdKind kind) {
  switch (kind) {
    case AdKind::Splash:
      return splash;
    case AdKind::Banner:
      return banner;
    case AdKind::Reward:
      return reward;
    case AdKind::FullScreen:
      break;
  }
  return fullScreen;
}

// The other overload only selects a member, so nothing in the const script is written.
const AdFill& AdScript::For(AdKind kind) const { return const_cast<AdScript*>(this)->For(kind); }

AdScript AdScript::NoFill() { return AdScript{}; }

AdScript AdScript::Interactive() {
  AdScript s;
  for (AdKind k : {AdKind::Splash, AdKind::Banner, AdKind::Reward, AdKind::FullScreen}) s.For(k).fill = true;
  // A splash is a countdown, not something the player has to dismiss.
  s.splash.viewer = AdViewer::WatchToEnd;
  s.splash.viewSeconds = 3.0f;
  return s;
}

}  // namespace sl
