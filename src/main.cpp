// siegeline: the game.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#ifdef SIEGELINE_HAS_WINDOW
#include "BuildSettings.h"
#include "platform/host/sdl/SdlHost.h"
#endif

namespace {

int RunHeadless(const sl::CommandLine& cl) {
  sl::HeadlessOptions options;
  options.dataDir = cl.dataDir;
  options.seed = cl.seed;
  sl::HeadlessHost host(options);
  if (!host.SceneLoaded()) {
    std::fprintf(stderr, "siegeline: the main scene failed to load\n");
    return 1;
  }
  if (cl.frames) {
    host.RunFrames(*cl.frames);
    return 0;
  }
  // No window: keep the game running at its own pace until interrupted.
  auto frame = std::chrono::duration<double>(host.FrameSeconds());
  for (;;) {
    auto start = std::chrono::steady_clock::now();
    host.RunFrames(1);
    std::this_thread::sleep_until(start + frame);
  }
}

#ifdef SIEGELINE_HAS_WINDOW
int RunWindow(const sl::CommandLine& cl) {
  sl::SdlHostOptions options;
  options.width = cl.width;
  options.height = cl.height;
  options.title = sl::build::kDisplayName;
  options.dataDir = cl.dataDir;
  options.seed = cl.seed;
  options.frames = cl.frames;
  options.screenshot = cl.screenshot;
  sl::SdlHost host(options);
  if (!host.Error().empty()) {
    std::fprintf(stderr, "siegeline: %s\n", host.Error().c_str());
    return 1;
  }
  int rc = host.Run();
  if (rc != 0) std::fprintf(stderr, "siegeline: %s\n", host.Error().c_str());
  return rc;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sl::CommandLine cl = sl::CommandLine::Parse(args);
  if (cl.help) {
    std::fputs(sl::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (!cl.error.empty()) {
    std::fprintf(stderr, "siegeline: %s\n%s", cl.error.c_str(), sl::CommandLine::Usage().c_str());
    return 2;
  }
#ifdef SIEGELINE_HAS_WINDOW
  if (!cl.headless) return RunWindow(cl);
#else
  if (!cl.headless) std::fprintf(stderr, "siegeline: this build has no window host; running headless\n");
#endif
  if (!cl.screenshot.empty()) {
    std::fprintf(stderr, "siegeline: --screenshot needs the window host (leave out --headless)\n");
    return 2;
  }
  return RunHeadless(cl);
}
