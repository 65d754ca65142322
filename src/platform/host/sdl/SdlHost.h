// The window host: an SDL2 window with an OpenGL 3.3 core context, the
// frame loop at the target frame rate with real time, mouse and touch as
// the primary pointer, and sound through SDL_mixer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sl {

class GlRenderer;
class ImGuiOverlay;
class SdlAudioBackend;
class Vibrator;

struct SdlHostOptions {
  int width = 405;
  int height = 878;
  std::string title = "Siegeline";
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  std::string mainScene = "Main";
  std::optional<int> frames;  // stop after this many frames
  std::string screenshot;     // write the last frame here (PNG)
  bool printStats = false;    // at the end, print frame-time and draw-call figures
  // A scripted run: the simulated services answer as in headless runs (no
  // ad fill, sign-in at once) instead of waiting for the player.
  bool scripted = false;
  // Called once after the scene has loaded and once per frame before it runs
  // (frame number from 1): scripted input and battle set-up hook in here.
  std::function<void()> onStarted;
  // Returning false ends the run with exit code 1.
  std::function<bool(int frame)> beforeFrame;
  // Told each frame's work (update, draw and the GPU's share) in
  // milliseconds, as --stats counts it: benchmarks read frames here.
  std::function<void(double ms)> onFrameTimed;
};

class SdlHost {
 public:
  explicit SdlHost(SdlHostOptions options);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Runs until the window is closed or the frame limit is reached. Returns
  // the process exit code.
  int Run();
  // Why the window could not be opened, empty when it was.
  const std::string& Error() const { return error_; }

 private:
  bool PumpEvents();
  // The run cannot go on: the window shows why until it is closed (an
  // unattended run only draws it once, for its screenshot). Returns 1.
  int ShowHalt();
  // The scene, then the developer overlay over it, into the window.
  void DrawFrame();
  void SaveScreenshot();
  void UpdateDrawableSize();

  SdlHostOptions options_;
  std::string error_;
  void* window_ = nullptr;
  void* glContext_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<ImGuiOverlay> overlay_;
  bool audioInstalled_ = false;
  std::shared_ptr<Vibrator> previousVibrator_;
  bool pointerDown_ = false;
};

}  // namespace sl
