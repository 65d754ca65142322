// The battlefield as the player sees it: the game's main scene on a portrait
// screen, with the battlefield camera fitted as at start-up. A layout fits
// when every tower's body and read-out and every obstacle show whole, clear
// of the HUD's bands at the top and bottom.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace sl {
class Camera;
class HeadlessHost;
}  // namespace sl

namespace sl::levelgen {

struct ScreenRules {
  int width = 1080, height = 1920;
  float hudTop = 0, hudBottom = 0, side = 0;  // pixels kept free of battlefield objects
  float readoutHeight = 10;                   // above a level-3 tower's foot, world units
  Vector2 readoutSize{150, 70};               // the read-out's box, pixels
};

class BattlefieldView {
 public:
  // Loads the main scene headless (the engine must be free: no other host
  // alive). None with `error` when the scene or its camera is missing.
  static std::unique_ptr<BattlefieldView> Open(const ScreenRules& rules, std::string& error);
  ~BattlefieldView();

  Vector2 ToScreen(Vector3 world) const;
  // Whether the box (centre, size, turned by yaw about +y) shows whole.
  bool BoxShows(Vector3 centre, Vector3 size, float yaw) const;
  // Whether a read-out above a tower standing at `foot` shows whole.
  bool ReadoutShows(Vector3 foot) const;

 private:
  BattlefieldView() = default;
  bool PixelInside(Vector2 p) const;

  ScreenRules rules_;
  std::string dataDir_;
  std::unique_ptr<HeadlessHost> host_;
  Camera* camera_ = nullptr;
};

}  // namespace sl::levelgen
