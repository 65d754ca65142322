// The command line of siegeline-sim.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/BattleSim.h"

namespace sl {

struct SimArgs {
  SimConfig config;
  bool help = false;
};

// None with `error` for a bad command line.
std::optional<SimArgs> ParseSimArgs(const std::vector<std::string>& args, std::string& error);
const char* SimUsage();

}  // namespace sl
