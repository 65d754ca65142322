// How old the window's back buffer is: what it still holds after a swap, so
// a frame that changed little copies only the changed areas to the window.
#pragma once

namespace sl {

// Frames since the back buffer was last drawn: 1 when it holds the last
// frame (a surface whose content a swap keeps, such as the offscreen
// driver's), 2 for a double-buffered window that says so; 0 when unknown
// (a GLX window, the browser), when all of it must be drawn. The
// environment's SIEGELINE_WINDOW_BUFFER_AGE, when set, says it instead.
int WindowBufferAge();

}  // namespace sl
