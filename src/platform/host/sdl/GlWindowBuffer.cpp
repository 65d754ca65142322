#include "platform/host/sdl/GlWindowBuffer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>
#endif

namespace sl {

int WindowBufferAge() {
#ifdef __EMSCRIPTEN__
  return 0;  // the canvas is cleared for every frame
#else
  // SIEGELINE_WINDOW_BUFFER_AGE=0 copies all of every frame: the picture to
  // compare the copies of changed areas with.
  if (const char* env = std::getenv("SIEGELINE_WINDOW_BUFFER_AGE"); env && *env) return std::atoi(env);
  // The offscreen driver draws into an EGL pixel buffer, on which a swap
  // does nothing: it always holds the last frame.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0) return 1;
  // Only a context made through EGL (Wayland, KMS) can be asked; epoxy
  // would abort on a machine without libEGL.
  if (!epoxy_has_egl()) return 0;
  EGLDisplay display = eglGetCurrentDisplay();
  EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return 0;
  if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age")) {
    EGLint age = 0;
    if (eglQuerySurface(display, surface, EGL_BUFFER_AGE_EXT, &age) && age > 0) return age;
  }
  EGLint behaviour = 0;
  if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED) return 1;
  return 0;
#endif
}

}  // namespace sl
