// The states of a battle, as the game controller holds them.
#pragma once

namespace sl {

enum class GameState : int {
  None = 0,
  GameReady = 1,    // a battlefield is laid out, not started
  GameStart = 2,    // transient: start the prepared battle
  GameRunning = 3,  // the only state that updates the battlefield
  GameEnd = 4,
  GamePause = 5,
  GameDie = 6,
  GameRevive = 7,
  GameResume = 8,  // becomes GameRunning at once
  GameDiamond = 9,
  GameRestart = 10,
};

}  // namespace sl
