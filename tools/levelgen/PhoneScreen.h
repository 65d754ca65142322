// One phone screen as a battle shows on it: where the battlefield camera
// puts a world point, what the battle HUD covers (its buttons, bars and
// plates) and how far a tower's read-out reaches around the tower. All of it
// is measured by running the game's own HUD on a headless host of that
// size, so a button moved in the HUD's template moves here too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl::levelgen {

// A piece of the HUD: a direct child of the panel ("BoostBtn", "Bar", ...)
// with everything drawn under it, as screen pixels (origin lower-left). A
// piece counts when it shows from the start or takes presses; hints that
// come and go without taking presses (the tutorial hand and tip) do not.
struct HudPlate {
  std::string name;
  Rect rect;
};

struct PhoneScreen {
  int width = 0, height = 0;
  float canvasScale = 1;  // screen pixels per unit of the HUD's layout
  // The battlefield camera is orthographic, so a world point's screen point
  // is origin + x * axisX + y * axisY + z * axisZ.
  Vector2 origin, axisX, axisY, axisZ;
  std::vector<HudPlate> hud;
  // Everything a read-out draws at any tower level (the change pop too),
  // in screen pixels from the tower's foot's screen point.
  Rect readout;

  Vector2 ToScreen(Vector3 world) const { return origin + axisX * world.x + axisY * world.y + axisZ * world.z; }
  // "1080 × 1920"
  std::string Name() const;
};

// Opens the main scene at width x height (the engine must be free: no other
// host alive), starts a battle behind the battle HUD as the start button
// does and watches both for a couple of seconds (the boost button pulses).
// None with `error` when the scene, its camera or the HUD is missing.
std::optional<PhoneScreen> MeasurePhoneScreen(int width, int height, std::string& error);

}  // namespace sl::levelgen
