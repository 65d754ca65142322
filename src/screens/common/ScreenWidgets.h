// What every screen does with its buttons: bind a click to a handler, swap a
// button's sprite from an atlas, show or hide it, and play the click sound;
// and the player's name, head and level, which more than one screen shows.
#pragma once

#include <functional>
#include <string>

namespace sl {

class Button;
class Image;
class Text;

namespace screens {

// Runs `handler` on every click; a button the template lacks binds nothing
// (the container has already logged the missing name).
void BindClick(Button* button, std::function<void()> handler);
// The button's own image shows `sprite` of atlas `atlas`.
void SetButtonSprite(Button* button, const std::string& atlas, const std::string& sprite);
void SetShown(Button* button, bool shown);
// "UI_Click", which the sound setting may silence.
void PlayClick();
// The player's chosen name and head icon, as the profile has them; either
// widget may be missing.
void ShowPlayer(Text* name, Image* headIcon);
// "第N关" ("Level N"): how the home and battle screens name campaign level N.
void ShowLevelLabel(Text* text, int level);
// Shows the name of a player-name table row in the player's language (and
// follows a change of language); an id the table lacks shows nothing, as the
// table's own lookup gives.
void ShowPlayerName(Text* text, int nameId);

}  // namespace screens
}  // namespace sl
