// The battlefield as the player sees it on every phone shape the game
// serves: the game's main scene with the battlefield camera fitted as at
// start-up and the battle HUD over it. A layout fits when every tower's
// body and read-out and every obstacle show whole and clear of the HUD on
// each of those screens.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PhoneScreen.h"
#include "platform/core/Math.h"

namespace sl::levelgen {

struct ScreenRules {
  // Width and height of each screen a layout must fit.
  std::vector<std::pair<int, int>> sizes{{405, 878}, {1080, 1920}, {1080, 2400}};
  // Units of the HUD's layout (scaled with it) kept free at the screen's
  // edges, and around every piece of the HUD.
  float edge = 8, hudGap = 8;
};

class BattlefieldView {
 public:
  // Measures each screen in turn on a headless host (the engine must be
  // free: no other host alive). None with `error` naming the screen when
  // one cannot be measured.
  static std::unique_ptr<BattlefieldView> Open(const ScreenRules& rules, std::string& error);
  // A view of screens measured before (tests that move the HUD).
  BattlefieldView(const ScreenRules& rules, std::vector<PhoneScreen> screens);

  const std::vector<PhoneScreen>& Screens() const { return screens_; }

  // Why the box (centre, size, turned by yaw about +y) does not show whole
  // and clear of the HUD on every screen, as "is off screen at 405 × 878"
  // or "stands under the HUD's BoostBtn at 1080 × 1920"; empty when it does.
  std::string BoxProblem(Vector3 centre, Vector3 size, float yaw) const;
  // The same for the read-out over a tower standing at `foot`.
  std::string ReadoutProblem(Vector3 foot) const;
  bool BoxShows(Vector3 centre, Vector3 size, float yaw) const { return BoxProblem(centre, size, yaw).empty(); }
  bool ReadoutShows(Vector3 foot) const { return ReadoutProblem(foot).empty(); }

 private:
  // Why a screen rectangle does not show clear of the HUD on `screen`.
  std::string Problem(const PhoneScreen& screen, Rect box, const char* under) const;

  ScreenRules rules_;
  std::vector<PhoneScreen> screens_;
};

}  // namespace sl::levelgen
