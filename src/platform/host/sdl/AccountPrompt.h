// The simulated account service's sign-in prompt in the window: a small
// in-game window over the game, drawn with the overlay's GUI while a login
// waits for the player.
#pragma once

namespace sl {

// Draws the prompt when a login is waiting; true while it is up (it takes
// every press, as the advertisements do).
bool DrawAccountPrompt();

}  // namespace sl
