/*
 * Gathers samples frame by frame and sorts copies only for the summary, so the stored order never
 * changes.
 */
#include "platform/debug/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace sl {

namespace {
double At(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  // With 4 values, q 0.5 picks index 2, the upper middle; q 1.0 gives 4, which the clamp lowers to
  // 3, the maximum.
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}
}  // namespace

FrameStats::~FrameStats() {
  if (!on_) return;
  std::printf("%s\n", Summary().c_str());
  std::fflush(stdout);
}

void FrameStats::Add(double ms, int drawCalls) {
  frameMs_.push_back(ms);
  if (drawCalls >= 0) drawCalls_.push_back(drawCalls);
}

std::string FrameStats::Summary() const {
  if (frameMs_.empty()) return "frames 0: no frame ran";
  char buf[160];
  std::snprintf(buf, sizeof buf, "frames %zu: frame time median %.2f ms, p99 %.2f ms", frameMs_.size(),
                At(frameMs_, 0.5), At(frameMs_, 0.99));
  std::string text = buf;
  // At needs at least one value: on an empty list size() - 1 would wrap.
  if (!drawCalls_.empty()) {
    std::snprintf(buf, sizeof buf, "; draw calls median %.0f, max %.0f", At(drawCalls_, 0.5), At(drawCalls_, 1.0));
    text += buf;
  }
  return text;
}

}  // namespace sl
