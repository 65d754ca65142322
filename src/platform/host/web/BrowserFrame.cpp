#ifdef __EMSCRIPTEN__
#include "platform/host/web/BrowserFrame.h"

#include <emscripten/emscripten.h>

// The loop's callers are built to unwind here and resume in the next
// animation frame (see the asynchronous list in the web build).
EM_ASYNC_JS(void, sl_wait_animation_frame, (), {
  Module.slFrames = (Module.slFrames || 0) + 1;
  if (Module.slFrames === 1 && Module.slOnFirstFrame) Module.slOnFirstFrame();
  await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

namespace sl {

void WaitForAnimationFrame() { sl_wait_animation_frame(); }

}  // namespace sl
#endif
