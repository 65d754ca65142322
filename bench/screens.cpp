// Whole frames in the game's window (SDL's offscreen driver, software GL) at
// 1080 x 2400, as --stats counts them: update, draw and the GPU's share.
// - BM_BusyBattleFrame: campaign level 80 once its roads are busy (twenty
//   game seconds in), so the battlefield is drawn again in every frame.
// - BM_HomeScreenFrame: the home screen once it has settled (its start
//   button keeps pulsing); "vs_battle" is its median over the battle's, the
//   bar 0.5.
// The software renderer runs on one thread unless LP_NUM_THREADS says
// otherwise, so a shared machine's load moves the figures less. Read the
// median rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run/CommandLine.h"
#include "run/RunSession.h"
#include "sim/RunFolder.h"
#include "platform/core/Log.h"
#include "platform/host/sdl/SdlHost.h"
#include "ui/PanelType.h"
#include "ui/UiQuery.h"

namespace sl {
namespace {

constexpr int kWidth = 1080, kHeight = 2400;
constexpr int kMeasured = 60;

std::filesystem::path Folder(const std::string& name) {
  static const sl::RunFolder run("siegeline-bench-screens-");
  return run.Sub(name, true);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the game with `args` and times kMeasured frames from the first frame
// at which `ready` has held for `settle` frames. Empty when it never did.
std::vector<double> TimeFrames(std::vector<std::string> args, const std::string& dir, int settle,
                               bool (*ready)(), std::string* error) {
  args.insert(args.end(), {"--data-dir", dir});
  CommandLine cl = CommandLine::Parse(args);
  std::unique_ptr<RunSession> run = RunSession::Create(cl, error);
  if (!run) return {};
  SdlHostOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.dataDir = dir;
  options.seed = 3;
  options.frames = 20000;  // a fixed frame time: the same frames every run
  options.scripted = true;
  int readyFor = 0;
  bool measuring = false;
  std::vector<double> frames;
  options.onStarted = [&] { run->OnHostReady(); };
  options.beforeFrame = [&](int) {
    if (!run->BeforeFrame()) return false;
    readyFor = ready() ? readyFor + 1 : 0;
    measuring = readyFor > settle;
    return frames.size() < static_cast<std::size_t>(kMeasured);
  };
  options.onFrameTimed = [&](double ms) {
    if (measuring) frames.push_back(ms);
  };
  SdlHost host(options);
  if (!host.Error().empty()) {
    *error = host.Error();
    return {};
  }
  host.Run();
  if (frames.size() < static_cast<std::size_t>(kMeasured)) *error = "the screen was never reached";
  return frames;
}

bool HomeOpen() { return UiQuery::IsOpen(PanelType::GamePanel) && !UiQuery::IsOpen(PanelType::LoadingPanel); }
bool BattleOpen() { return UiQuery::IsOpen(PanelType::BattlePanel); }

double battleMedian = 0;

void Report(benchmark::State& state, const std::vector<double>& frames) {
  for (auto _ : state) {
    // One timed frame per iteration; the frames were played above.
    state.SetIterationTime(frames[static_cast<std::size_t>(state.iterations()) % frames.size()] / 1000.0);
  }
  state.counters["frame_ms"] = benchmark::Counter(Median(frames));
}

void BM_BusyBattleFrame(benchmark::State& state) {
  std::string error;
  // Twenty game seconds in, the roads carry units and the field changes in
  // every frame (earlier most frames change only the read-outs).
  auto frames = TimeFrames({"--battle", "80"}, Folder("battle").string(), 1800, &BattleOpen, &error);
  if (frames.empty()) return state.SkipWithError(error.c_str());
  battleMedian = Median(frames);
  Report(state, frames);
}

void BM_HomeScreenFrame(benchmark::State& state) {
  std::string dir = Folder("home").string();
  std::string script = dir + "/home.jsonl";
  std::ofstream(script) << "{\"tap\": \"LoginBtn\"}\n{\"wait\": \"GamePanel\", \"timeout\": 60}\n{\"wait\": \"PVPPanel\", \"timeout\": 600}\n";
  std::string error;
  auto frames = TimeFrames({"--script", script}, dir, 90, &HomeOpen, &error);
  if (frames.empty()) return state.SkipWithError(error.c_str());
  Report(state, frames);
  if (battleMedian > 0) state.counters["vs_battle"] = benchmark::Counter(Median(frames) / battleMedian);
}

BENCHMARK(BM_BusyBattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kMeasured);
BENCHMARK(BM_HomeScreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kMeasured);

}  // namespace
}  // namespace sl

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "1", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sl::Log::SetConsoleEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
