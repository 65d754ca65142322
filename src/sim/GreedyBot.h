// The reference bot (see docs/bot.md).
#pragma once

#include <memory>

#include "sim/SimPlayer.h"

namespace sl {

std::unique_ptr<SimPlayer> MakeGreedyBot();

}  // namespace sl
