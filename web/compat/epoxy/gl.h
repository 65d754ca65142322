// The browser build draws with WebGL2, which is OpenGL ES 3.0: the window
// host's GL calls come from the ES 3 header there instead of the loader.
#pragma once
#include <GLES3/gl3.h>
