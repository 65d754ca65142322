// The window host's immediate-mode GUI: the developer overlay (frame rate
// and the captured log) and the advertisements, which show as in-game
// windows with their controls.
#pragma once

#include <SDL.h>

namespace sl {

class ImGuiOverlay {
 public:
  ImGuiOverlay(SDL_Window* window, void* glContext);
  ~ImGuiOverlay();
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  // Feeds an event to the GUI; true when the GUI took it (the game must not).
  bool HandleEvent(const SDL_Event& e);
  // Builds and draws this frame's GUI over whatever was drawn; whether it
  // drew anything.
  bool Draw();
  // Whether an advertisement window covers the game (it takes every press).
  bool Blocking() const { return blocking_; }
  // The player pressed Quit on the screen that says why the run cannot go on.
  bool QuitAsked() const { return quitAsked_; }

 private:
  void DrawAds();
  void DrawHalt();
  bool blocking_ = false;
  bool guiFrame_ = false;  // whether the last Draw built a GUI frame
  bool quitAsked_ = false;
};

}  // namespace sl
