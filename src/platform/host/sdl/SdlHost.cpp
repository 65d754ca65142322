#include "platform/host/sdl/NetworkInterfaces.h"
#include "platform/host/sdl/SdlHost.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/debug/FrameStats.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Vibrator.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/account/SimulatedAccountService.h"
#include "platform/host/sdl/GlRenderer.h"
#include "platform/host/sdl/ImGuiOverlay.h"
#include "platform/host/sdl/SdlAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#ifdef __EMSCRIPTEN__
#include "platform/host/web/BrowserFrame.h"
#include "platform/host/web/BrowserStorage.h"
#include "platform/host/web/BrowserVibrator.h"
#endif

namespace sl {
namespace {

// Seconds since the first call, which itself returns about 0. The steady clock does not jump when
// the system time is changed.
double RealClock() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void OpenUrlWithSdl(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open " + url + ": " + SDL_GetError());
#else
  Log::Info("open " + url);
#endif
}

// Without a display SDL falls back to a window nobody sees, and the game
// would run there until killed. That window is only right when asked for.
bool OnARealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string current = driver;
  if (current != "offscreen" && current != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && std::string(asked).find(current) != std::string::npos;
}

}  // namespace

SdlHost::SdlHost(SdlHostOptions options) : options_(std::move(options)) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL: ") + SDL_GetError();
    return;
  }
  if (!OnARealDisplay()) {
    error_ = "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
             "run with --headless, or ask for an invisible window with SDL_VIDEODRIVER=offscreen";
    return;
  }
#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The window's own buffer takes finished frames; the renderer draws the
  // battlefield multisampled in a framebuffer of its own.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");  // the screen never sleeps
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");       // touches arrive once, as touches
  SDL_Window* window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options_.width, options_.height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error_ = std::string("cannot open the window: ") + SDL_GetError();
    return;
  }
  window_ = window;
  SDL_GLContext ctx = SDL_GL_CreateContext(window);
  if (!ctx) {
    error_ = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return;
  }
  glContext_ = ctx;
  SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target rate
  renderer_ = GlRenderer::Create(&error_);
  if (!renderer_) return;
  overlay_ = std::make_unique<ImGuiOverlay>(window, ctx);

  Engine::Reset();
  // On screen, a person answers the advertisements and the sign-in through
  // their overlays; an unattended or scripted run keeps the headless answers.
  if (!options_.frames && !options_.scripted) {
    SimulatedAdNetwork::Script() = AdScript::Interactive();
    SimulatedAccountService::Script().promptLogin = true;
  }
  Engine::SetRealClock(&RealClock);
  Application::SetUrlOpener(&OpenUrlWithSdl);
  Application::SetReachabilityProbe(&ProbeNetworkInterfaces);
  if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
#ifdef __EMSCRIPTEN__
  BrowserStorage::Install(Application::persistentDataPath());
#endif
  Preferences::Reload();
  if (options_.seed) Random::Seed(*options_.seed);
  if (auto audio = SdlAudioBackend::Open()) {
    AudioBackend::Install(std::move(audio));
    audioInstalled_ = true;
  }
  previousVibrator_ = Vibrator::Service();
#ifdef __EMSCRIPTEN__
  Vibrator::Install(BrowserVibrator::Open());
#else
  // A desktop has no vibration motor (SDL's haptics drive game controllers,
  // not the device in the player's hand), so the window build buzzes nothing.
  Vibrator::Install(nullptr);
#endif
  UpdateDrawableSize();
}

SdlHost::~SdlHost() {
  Engine::Reset();
  Engine::SetRealClock(nullptr);
  if (audioInstalled_) AudioBackend::Install(nullptr);
  Vibrator::Install(std::move(previousVibrator_));
  overlay_.reset();
  renderer_.reset();
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_Quit();
}

// Reports the size in pixels and scales the third value by the pixel density. A window 405 points
// wide backed by 810 pixels has scale 2 and passes 320; a width of 0 falls back to scale 1 and
// passes 160.
void SdlHost::UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
  float scale = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
  Screen::SetSize(w, h, 160.0f * scale);
}

bool SdlHost::PumpEvents() {
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // SDL gives window points from the top-left; the game wants drawable
  // pixels from the bottom-left.
  auto toScreen = [&](float x, float y) {
    return Vector2{x * dw / std::max(1, ww), (wh - y) * dh / std::max(1, wh)};
  };
  auto fromTouch = [&](float nx, float ny) { return Vector2{nx * dw, (1.0f - ny) * dh}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (overlay_ && overlay_->HandleEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateDrawableSize(); break;
          // A browser tab sent to the background arrives as hidden, a click
          // elsewhere as a lost focus.
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED: Application::SetFocused(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: Application::SetFocused(true); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          Input::QueuePointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          pointerDown_ = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          Input::QueuePointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          pointerDown_ = false;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::QueuePointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
        // One finger only: a second finger is ignored while one is down.
        if (!pointerDown_) {
          Input::QueuePointerDown(fromTouch(e.tfinger.x, e.tfinger.y));
          pointerDown_ = true;
        }
        break;
      case SDL_FINGERMOTION:
        if (pointerDown_) Input::QueuePointerMove(fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (pointerDown_) {
          Input::QueuePointerUp(fromTouch(e.tfinger.x, e.tfinger.y));
          pointerDown_ = false;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
          case SDLK_SPACE: Input::QueueKey(KeyCode::Space, down); break;
          case SDLK_ESCAPE: Input::QueueKey(KeyCode::Escape, down); break;
          case SDLK_RETURN: Input::QueueKey(KeyCode::Return, down); break;
          case SDLK_F1: Input::QueueKey(KeyCode::F1, down); break;
          default: break;
        }
        break;
      }
      default:
        break;
    }
  }
  return true;
}

void SdlHost::SaveScreenshot() {
  if (options_.screenshot.empty()) return;
  std::string err;
  if (!renderer_->SaveScreenshot(options_.screenshot, Screen::width(), Screen::height(), &err))
    Log::Error("cannot write the screenshot: " + err);
}

void SdlHost::DrawFrame() {
  renderer_->Render(Screen::width(), Screen::height());
  // The developer overlay draws over what the window was given: the renderer
  // must copy all of the next frame.
  if (overlay_->Draw()) renderer_->WindowDrawnOver();
}

int SdlHost::ShowHalt() {
  error_ = Application::HaltReason();
  // Unattended, the error goes to the console; the picture asked for shows it too.
  bool attended = !options_.frames && !options_.scripted;
  do {
    if (!PumpEvents()) break;
    DrawFrame();
    if (!attended) {
      SaveScreenshot();
      break;
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
#ifdef __EMSCRIPTEN__
    WaitForAnimationFrame();
#else
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
#endif
  } while (!overlay_->QuitAsked());
  return 1;
}

int SdlHost::Run() {
  if (!error_.empty()) return 1;
  if (!options_.mainScene.empty() && !Resources::LoadScene(options_.mainScene)) {
    error_ = "the main scene failed to load";
    return 1;
  }
  if (options_.onStarted) options_.onStarted();
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  int frame = 0;
  FrameStats stats(options_.printStats);
  for (;;) {
    if (Application::Halted()) return ShowHalt();
    if (!PumpEvents()) break;
    ++frame;
    if (options_.beforeFrame && !options_.beforeFrame(frame)) {
      if (Application::Halted()) return ShowHalt();
      // The run ended itself (a script's quit, a failed step): the picture
      // asked for is the scene as it stands now.
      if (!options_.screenshot.empty()) {
        DrawFrame();
        SaveScreenshot();
      }
      return 1;
    }
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 90;
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stall (a dragged window, a breakpoint) must not fast-forward the battle.
    dt = std::min(dt, 0.1f);
    if (options_.frames) dt = 1.0f / fps;  // scripted runs are reproducible
    auto work = clock::now();
    Engine::RunFrame(dt);
    if (Application::Halted()) return ShowHalt();
    DrawFrame();
    bool last_frame = options_.frames && frame >= *options_.frames;
    if (last_frame && !options_.screenshot.empty()) {
      std::string err;
      if (!renderer_->SaveScreenshot(options_.screenshot, Screen::width(), Screen::height(), &err)) {
        Log::Error("cannot write the screenshot: " + err);
        return 1;
      }
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    if (stats.on() || options_.onFrameTimed) {
      glFinish();  // count the GPU's share too (the software renderer's, headless)
      double ms = std::chrono::duration<double, std::milli>(clock::now() - work).count();
      if (options_.onFrameTimed) options_.onFrameTimed(ms);
      if (stats.on()) stats.Add(ms, renderer_->LastDrawCalls());
    }
    if (last_frame) break;
#ifdef __EMSCRIPTEN__
    WaitForAnimationFrame();  // the browser paces the loop and shows the frame
#else
    if (!options_.frames) {
      auto target = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(target);
    }
#endif
  }
  return 0;
}

}  // namespace sl
