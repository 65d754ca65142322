// The account service's sign-in sheet: while a login waits for the player,
// a sheet rises from the bottom of the screen over a dimmed game, drawn by
// the engine's own UI in the game's font and sprites (the template
// "Account/AccountSheet", laid out for a 720-wide screen and scaled with it),
// with a sign-in and a cancel button. It is the same in the window, the
// browser and a headless run.
#pragma once

namespace sl {

class GameObject;

namespace AccountSheet {

// Once a frame, after the service's answers: shows the sheet while a login
// waits for the player and takes it away once answered.
void Refresh();
// The sheet on screen, or none.
GameObject* Shown();

inline constexpr const char* kTemplate = "Account/AccountSheet";

}  // namespace AccountSheet
}  // namespace sl
