// The player's pause: game time stands still while it holds, so no unit
// walks, no timer or tween runs, no road sends and no enemy decides. The
// game state is left alone (GamePause keeps its own meaning); the battle HUD
// shows the pause overlay while "OnHandlePauseState" says true.
#pragma once

namespace sl {

class BattlePause {
 public:
  // Stops game time; only a running battle pauses, and not while
  // something else (the splash advertisement) holds the time. False when nothing changed.
  static bool Pause();
  // Gives game time back as it was. False when the battle was not paused.
  static bool Resume();
  static bool IsPaused();
};

}  // namespace sl
