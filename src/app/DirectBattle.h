// `siegeline --battle N` / `--pvp K`: once start-up has the tables, lay out
// that battle and start it, with an optional pointer script
// ({"t": 1.5, "drag": [0, 3]} and {"t": 9, "cut": [0, 3]}, one per line;
// t in game seconds from the start; the simulator's script format) played
// through the real input path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/sim/SimScript.h"
#include "platform/core/Math.h"

namespace sl {

class DirectBattle {
 public:
  // campaignLevel > 0 for a campaign layout, else pvpKey 1..3.
  DirectBattle(int campaignLevel, int pvpKey, SimScript script);
  // Once per frame before the frame runs; returns an error text once if the
  // battle cannot be laid out.
  std::string BeforeFrame();
  bool Started() const { return started_; }

 private:
  Vector2 TowerPoint(int index) const;
  void QueueGesture(Vector2 from, Vector2 to, int steps);

  int level_;
  int pvpKey_;
  SimScript script_;
  std::size_t next_ = 0;
  bool laidOut_ = false;  // the start waits a frame: the towers' first frame comes first
  bool started_ = false;
  bool failed_ = false;
  float startTime_ = 0;
  int waitedFrames_ = 0;
  // Queued pointer moves still to send, one per frame.
  std::vector<std::pair<int, Vector2>> pending_;  // 0 down, 1 move, 2 up
};

}  // namespace sl
