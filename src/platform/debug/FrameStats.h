// The figures of `--stats`: frame times (and the window's draw calls) of a
// run, printed once at its end however it ends: frames done, a script's
// quit, a failed step, a run that could not go on.
#pragma once

#include <string>
#include <vector>

namespace sl {

class FrameStats {
 public:
  // Prints the figures when destroyed, if on.
  explicit FrameStats(bool on) : on_(on) {}
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  bool on() const { return on_; }
  // One frame's work in milliseconds; draw calls < 0 when nothing is drawn.
  void Add(double ms, int drawCalls = -1);
  // "frames N: frame time median X ms, p99 Y ms[; draw calls median D, max M]".
  std::string Summary() const;

 private:
  bool on_;
  std::vector<double> frameMs_;
  std::vector<double> drawCalls_;
};

}  // namespace sl
