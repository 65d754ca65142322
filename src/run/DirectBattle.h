// `siegeline --battle N` / `--pvp K`: once start-up has the tables, lay out
// that battle and start it a frame later, as the start button would. Drags
// and cuts come from the run script (--script), not from here.
#pragma once

#include <string>

namespace sl {

class DirectBattle {
 public:
  // campaignLevel > 0 for a campaign layout, else pvpKey 1..3.
  DirectBattle(int campaignLevel, int pvpKey);
  // Before the first frame: why the battle asked for has no layout in its
  // asset, empty when it has one. (A missing or broken asset ends the run
  // as every required asset does.)
  std::string Check() const;
  // Once per frame before the frame runs; returns an error text once if the
  // battle cannot be laid out.
  std::string BeforeFrame();
  bool Started() const { return started_; }

 private:
  int level_;
  int pvpKey_;
  bool laidOut_ = false;  // the start waits a frame: the towers' first frame comes first
  bool started_ = false;
  bool failed_ = false;
  int waitedFrames_ = 0;
};

}  // namespace sl
