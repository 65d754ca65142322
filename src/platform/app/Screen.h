// The screen (or window drawable) the game is shown on.
#pragma once

namespace sl {

class Screen {
 public:
  static int width() { return s_.width; }
  static int height() { return s_.height; }
  static float dpi() { return s_.dpi; }
  // Set by the host at start and whenever the drawable changes.
  static void SetSize(int width, int height, float dpi = 160.0f) {
    s_.width = width > 0 ? width : 1;
    s_.height = height > 0 ? height : 1;
    s_.dpi = dpi;
  }
  // Never sleep (< 0) or the system default (> 0, seconds).
  static int sleepTimeout() { return s_.sleepTimeout; }
  static void SetSleepTimeout(int t) { s_.sleepTimeout = t; }
  static constexpr int kNeverSleep = -1;

 private:
  struct State {
    int width;
    int height;
    float dpi;
    int sleepTimeout;
  };
  static inline State s_{1080, 1920, 160.0f, 0};
};

}  // namespace sl
