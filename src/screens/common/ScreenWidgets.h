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
// "第N关": how the home and battle screens name campaign level N.
std::string LevelLabel(int level);

}  // namespace screens
}  // namespace sl
