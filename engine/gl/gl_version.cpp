/*
 * Strips the OpenGL ES prefix, if there is one, and then reads the leading number; text after the
 * minor number is ignored.
 */
#include "engine/gl/gl_version.h"

#include <charconv>

namespace engine::gl {
namespace {

// Reads "<digits>.<digits>" at the start of `text`.
bool ReadMajorMinor(std::string_view text, int& major, int& minor) {
  const char* end = text.data() + text.size();
  auto [afterMajor, majorError] = std::from_chars(text.data(), end, major);
  // A string_view need not end in a zero byte, so the end is tested before the dot is read.
  if (majorError != std::errc() || afterMajor == end || *afterMajor != '.') return false;
  auto [afterMinor, minorError] = std::from_chars(afterMajor + 1, end, minor);
  return minorError == std::errc() && afterMinor != afterMajor + 1;
}

}  // namespace

GlVersion ParseGlVersion(std::string_view version) {
  GlVersion result;
  constexpr std::string_view kEs = "OpenGL ES";
  if (version.substr(0, kEs.size()) == kEs) {
    result.es = true;
    version.remove_prefix(kEs.size());
    // "OpenGL ES-CM 1.1": the profile's name, then the number.
    if (!version.empty() && version.front() == '-') {
      const std::size_t space = version.find(' ');
      version.remove_prefix(space == std::string_view::npos ? version.size() : space);
    }
    while (!version.empty() && version.front() == ' ') version.remove_prefix(1);
  }
  // Parsed into locals because "3." sets major to 3 before the minor number fails; the result then
  // stays 0.0 rather than 3.0.
  int major = 0, minor = 0;
  if (ReadMajorMinor(version, major, minor)) {
    result.major = major;
    result.minor = minor;
  }
  return result;
}

}  // namespace engine::gl
