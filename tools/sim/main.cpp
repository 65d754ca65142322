// siegeline-sim: one battle headless; the last line printed is its outcome.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/BattleSim.h"
#include "sim/SimArgs.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = sl::ParseSimArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "siegeline-sim: %s\n%s", error.c_str(), sl::SimUsage());
    return 2;
  }
  if (parsed->help) {
    std::fputs(sl::SimUsage(), stdout);
    return 0;
  }
  // The game's own log would drown the outcome; errors that matter come back as results.
  sl::Log::SetConsoleEcho(false);
  sl::BattleSim sim(parsed->config);
  if (!sim.Load()) {
    std::fprintf(stderr, "siegeline-sim: %s\n", sim.Error().c_str());
    return 2;
  }
  auto outcome = sim.Run();
  if (!outcome) {
    std::fprintf(stderr, "siegeline-sim: %s\n", sim.Error().c_str());
    return 2;
  }
  std::printf("%s\n", outcome->ToJson().dump().c_str());
  return 0;
}
