// The OpenGL API the renderer calls: libepoxy's loader on the desktop (OpenGL ES 3.0 or desktop
// 3.3 core), the OpenGL ES 3.0 headers in the browser build, where WebGL 2 provides them.
// Include this, never a GL header directly.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
