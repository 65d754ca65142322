/*
 * Makes bots by name; a name MakeBot accepts also belongs in BotNames.
 */
#include "sim/GreedyBot.h"
#include "sim/SimPlayer.h"

namespace sl {

std::unique_ptr<SimPlayer> MakeBot(const std::string& name) {
  if (name == "greedy") return MakeGreedyBot();
  return nullptr;
}

std::vector<std::string> BotNames() { return {"greedy"}; }

}  // namespace sl
