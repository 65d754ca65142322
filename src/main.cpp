// siegeline: the game.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "run/CommandLine.h"
#include "run/RunSession.h"
#include "platform/debug/FrameStats.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/resources/Resources.h"
#ifdef SIEGELINE_HAS_WINDOW
#include "BuildSettings.h"
#include "platform/host/sdl/SdlHost.h"
#endif

namespace {

// Finish runs first, so the error and usage state are read after the run has ended; its result is
// the exit code even when an error is printed.
int Report(sl::RunSession& run) {
  int rc = run.Finish();
  if (!run.Error().empty()) std::fprintf(stderr, "siegeline: %s\n", run.Error().c_str());
  if (run.UsageError()) std::fputs(sl::CommandLine::Usage().c_str(), stderr);
  return rc;
}

int RunHeadless(const sl::CommandLine& cl, sl::RunSession& run) {
  sl::HeadlessHost host(run.HeadlessHostOptions());
  if (!host.SceneLoaded()) {
    std::fprintf(stderr, "siegeline: the main scene %s failed to load\n", sl::Resources::FileOf(cl.scene).c_str());
    return 1;
  }
  if (!run.OnHostReady()) return Report(run);
  // A scripted run goes as fast as the machine allows and ends with its
  // script; otherwise the game keeps its own pace until interrupted.
  auto frame = std::chrono::duration<double>(host.FrameSeconds());
  sl::FrameStats stats(cl.stats);
  // A given frame count bounds the loop; without one it goes on until the script is done or the
  // run stops it.
  for (int n = 0; !cl.frames || n < *cl.frames; ++n) {
    if (!cl.frames && run.ScriptDone()) break;
    // Taken before BeforeFrame, so the run's own work counts in the frame's time and its pacing.
    auto start = std::chrono::steady_clock::now();
    if (!run.BeforeFrame()) break;
    host.RunFrames(1);
    if (stats.on())
      stats.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // With a frame time of 20 ms and 5 ms of work this sleeps about 15 ms. A frame that overruns
    // does not sleep, and the lost time is not made up because the next start is read afresh.
    if (!cl.frames && !run.Scripted()) std::this_thread::sleep_until(start + frame);
  }
  return Report(run);
}

#ifdef SIEGELINE_HAS_WINDOW
int RunWindow(const sl::CommandLine& cl, sl::RunSession& run) {
  sl::SdlHostOptions options;
  options.width = cl.width;
  options.height = cl.height;
  options.title = sl::build::kDisplayName;
  options.dataDir = cl.dataDir;
  options.seed = cl.seed;
  options.frames = cl.frames;
  options.screenshot = cl.screenshot;
  options.mainScene = cl.scene;
  options.printStats = cl.stats;
  options.scripted = run.Scripted();
  // The host's callbacks hold this by reference, so it is declared before the host and outlives
  // it. A failed start is acted on at the next beforeFrame, which then stops the host without
  // calling BeforeFrame.
  bool ready = true;
  options.onStarted = [&] { ready = run.OnHostReady(); };
  bool stoppedByRun = false;
  options.beforeFrame = [&](int) {
    bool go = ready && run.BeforeFrame();
    // Once set it stays set, so a later call cannot hide that the run itself asked to stop.
    stoppedByRun = stoppedByRun || !go;
    return go;
  };
  sl::SdlHost host(options);
  if (!host.Error().empty()) {
    std::fprintf(stderr, "siegeline: %s\n", host.Error().c_str());
    return 1;
  }
  int rc = host.Run();
  // The run's own end (its quit step, a failed step) decides the exit code.
  if (!stoppedByRun && rc != 0) {
    std::fprintf(stderr, "siegeline: %s\n", host.Error().c_str());
    // The run is still finished, but its result is dropped in favour of the host's code.
    run.Finish();
    return rc;
  }
  return Report(run);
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
  std::string error;
  std::unique_ptr<sl::RunSession> run = sl::RunSession::Create(cl, &error);
  if (!run) {
    std::fprintf(stderr, "siegeline: %s\n", error.c_str());
    return 2;
  }
#ifdef SIEGELINE_HAS_WINDOW
  if (!cl.headless) return RunWindow(cl, *run);
#else
  if (!cl.headless) std::fprintf(stderr, "siegeline: this build has no window host; running headless\n");
#endif
  // Headless runs reach this, as does each run of a build without the window host; a screenshot
  // request ends with code 2 before a host is created.
  if (!cl.screenshot.empty()) {
    std::fprintf(stderr, "siegeline: --screenshot needs the window host (leave out --headless)\n");
    return 2;
  }
  return RunHeadless(cl, *run);
}
