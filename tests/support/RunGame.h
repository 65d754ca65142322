// Runs the built game in SDL's offscreen window with no sound card and
// returns its exit status.
#pragma once

#include <cstdlib>
#include <string>

namespace sl::test {

inline int RunGame(const std::string& args) {
  // The software GL driver keeps allocations that the leak checker of a
  // sanitizer build would report at exit; they are not ours.
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                    std::string(SIEGELINE_EXE) + " " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

}  // namespace sl::test
