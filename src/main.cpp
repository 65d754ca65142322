// siegeline: the game.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/DirectBattle.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/host/headless/HeadlessHost.h"
#ifdef SIEGELINE_HAS_WINDOW
#include "BuildSettings.h"
#include "platform/host/sdl/SdlHost.h"
#endif

namespace {

// --battle / --pvp (with an optional --script): none when neither was asked.
std::unique_ptr<sl::DirectBattle> MakeDirectBattle(const sl::CommandLine& cl, std::string* error) {
  if (!cl.battle && !cl.pvp) {
    if (!cl.script.empty()) *error = "--script needs --battle N or --pvp K";
    return nullptr;
  }
  sl::SimScript script;
  if (!cl.script.empty()) {
    auto text = sl::AtomicFile::Read(cl.script);
    if (!text) {
      *error = "cannot read the script " + cl.script;
      return nullptr;
    }
    std::string why;
    auto parsed = sl::SimScript::Parse(*text, why);
    if (!parsed) {
      *error = cl.script + ": " + why;
      return nullptr;
    }
    script = std::move(*parsed);
  }
  return std::make_unique<sl::DirectBattle>(cl.battle.value_or(0), cl.pvp.value_or(0), std::move(script));
}

int RunHeadless(const sl::CommandLine& cl, sl::DirectBattle* battle) {
  sl::HeadlessOptions options;
  options.dataDir = cl.dataDir;
  options.seed = cl.seed;
  options.mainScene = cl.scene;
  sl::HeadlessHost host(options);
  if (!host.SceneLoaded()) {
    std::fprintf(stderr, "siegeline: the main scene failed to load\n");
    return 1;
  }
  auto step = [&]() -> bool {
    if (battle) {
      std::string error = battle->BeforeFrame();
      if (!error.empty()) {
        std::fprintf(stderr, "siegeline: %s\n", error.c_str());
        return false;
      }
    }
    host.RunFrames(1);
    return true;
  };
  if (cl.frames) {
    for (int i = 0; i < *cl.frames; ++i)
      if (!step()) return 1;
    return 0;
  }
  // No window: keep the game running at its own pace until interrupted.
  auto frame = std::chrono::duration<double>(host.FrameSeconds());
  for (;;) {
    auto start = std::chrono::steady_clock::now();
    if (!step()) return 1;
    std::this_thread::sleep_until(start + frame);
  }
}

#ifdef SIEGELINE_HAS_WINDOW
int RunWindow(const sl::CommandLine& cl, sl::DirectBattle* battle) {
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
  std::string battleError;
  if (battle) options.beforeFrame = [&](int) {
    std::string e = battle->BeforeFrame();
    if (!e.empty()) battleError = e;
    return e.empty();
  };
  sl::SdlHost host(options);
  if (!host.Error().empty()) {
    std::fprintf(stderr, "siegeline: %s\n", host.Error().c_str());
    return 1;
  }
  int rc = host.Run();
  if (!battleError.empty()) {
    std::fprintf(stderr, "siegeline: %s\n", battleError.c_str());
    return 1;
  }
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
  std::string battleError;
  std::unique_ptr<sl::DirectBattle> battle = MakeDirectBattle(cl, &battleError);
  if (!battleError.empty()) {
    std::fprintf(stderr, "siegeline: %s\n", battleError.c_str());
    return 2;
  }
#ifdef SIEGELINE_HAS_WINDOW
  if (!cl.headless) return RunWindow(cl, battle.get());
#else
  if (!cl.headless) std::fprintf(stderr, "siegeline: this build has no window host; running headless\n");
#endif
  if (!cl.screenshot.empty()) {
    std::fprintf(stderr, "siegeline: --screenshot needs the window host (leave out --headless)\n");
    return 2;
  }
  return RunHeadless(cl, battle.get());
}
