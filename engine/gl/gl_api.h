// The OpenGL API the renderer calls: on the desktop (OpenGL ES 3.0 or desktop 3.3 core) the
// engine's own function table, filled once a context is current (gl_functions.h); in the
// browser build the OpenGL ES 3.0 headers, whose functions WebGL 2 provides, linked.
// Include this, never a GL header directly.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include "engine/gl/gl_functions.h"
#endif
