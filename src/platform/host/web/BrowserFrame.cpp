#ifdef __EMSCRIPTEN__
#include "platform/host/web/BrowserFrame.h"

#include <emscripten/emscripten.h>

// The loop's callers are built to unwind here and resume in the next
// animation frame (see the asynchronous list in the web build).
EM_ASYNC_JS(void, sl_wait_animation_frame, (), {
  if (!Module.slFramed) {
    Module.slFramed = true;
    if (Module.slOnFirstFrame) Module.slOnFirstFrame();
  }
  await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

namespace sl {

void WaitForAnimationFrame() { sl_wait_animation_frame(); }

}  // namespace sl
#endif
