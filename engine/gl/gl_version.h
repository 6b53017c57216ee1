// GlVersion: what kind of OpenGL a context is, read from its GL_VERSION string.
//
// OpenGL ES contexts say "OpenGL ES <major>.<minor> <vendor text>" ("OpenGL ES-CM 1.1" for the
// old fixed-function profiles); desktop contexts start with the number itself
// ("3.3 (Core Profile) Mesa 22.3.6", "4.6.0 NVIDIA 535.54.03"). A string without a readable
// version gives 0.0, with the kind still read from the prefix.
#pragma once

#include <string_view>

namespace engine::gl {

struct GlVersion {
  bool es = false;
  int major = 0, minor = 0;
};

GlVersion ParseGlVersion(std::string_view version);

}  // namespace engine::gl
