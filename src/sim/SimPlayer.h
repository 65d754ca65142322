// Who plays the blue side in a headless battle: a script, a bot, or nobody.
// A player acts only through the pointer (PointerDriver), never by calling
// the battle directly; it may look at the battlefield as a player looks at
// the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/SimScript.h"

namespace sl {

class BattleView;
class PointerDriver;

class SimPlayer {
 public:
  virtual ~SimPlayer() = default;
  // Called before every frame while the pointer is free.
  virtual void Act(BattleView& battle, PointerDriver& pointer) = 0;
};

// Carries out a script's actions at their times, one gesture after another.
class ScriptPlayer : public SimPlayer {
 public:
  explicit ScriptPlayer(SimScript script) : script_(std::move(script)) {}
  void Act(BattleView& battle, PointerDriver& pointer) override;

 private:
  SimScript script_;
  std::size_t next_ = 0;
};

// The bots by name ("greedy"); none for an unknown name.
std::unique_ptr<SimPlayer> MakeBot(const std::string& name);
std::vector<std::string> BotNames();

}  // namespace sl
