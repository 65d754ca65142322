// A script of the player's timed actions, one JSON object per line:
//   {"t": 1.5, "drag": [0, 3]}   drag from tower 0 to tower 3
//   {"t": 9, "cut": [0, 3]}      swipe across the road 0 -> 3
// Times are game seconds since the battle started; blank lines are skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sl {

struct SimAction {
  enum Kind { Drag, Cut };
  float t = 0;
  Kind kind = Drag;
  int from = 0;
  int to = 0;
};

struct SimScript {
  std::vector<SimAction> actions;  // in time order (ties keep file order)

  // None with `error` ("line 3: ...") when the text is not a valid script.
  static std::optional<SimScript> Parse(const std::string& text, std::string& error);
  // The largest tower index any action names (-1 for none).
  int MaxTower() const;
};

}  // namespace sl
