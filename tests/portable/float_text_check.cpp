// The float reader's table of cases, run where GoogleTest is not built: the browser build's
// runtime (Emscripten's libc++ and musl), under Node. Prints one line per failing case and a
// summary; exits non-zero on any failure.
//   em++ -std=c++20 -O2 -sSINGLE_FILE=1 -sENVIRONMENT=node -I. engine/core/float_text.cpp
//       tests/portable/float_text_check.cpp -o float_text_check.js   (NODE_PATH=/usr/share/nodejs)
//   node float_text_check.js
// (SINGLE_FILE: Emscripten 3.1.6 would fetch() the .wasm by path, which Node 20's fetch refuses.)
#include "engine/core/float_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/engine/core/float_text_cases.h"

namespace {

// libc++ 13 has no std::bit_cast.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

int main() {
  using engine::float_text_cases::Expect;
  int passed = 0, failed = 0;
  for (const auto& c : engine::float_text_cases::kCases) {
    const std::optional<float> read = engine::ReadFloat(c.text);
    bool ok = false;
    switch (c.expect) {
      case Expect::Value:
        ok = read && Bits(*read) == Bits(c.value);
        break;
      case Expect::Refused: ok = !read; break;
      case Expect::Infinity: ok = read && std::isinf(*read) && *read > 0; break;
      case Expect::NegativeInfinity: ok = read && std::isinf(*read) && *read < 0; break;
      case Expect::NaN: ok = read && std::isnan(*read); break;
    }
    if (ok) {
      ++passed;
    } else {
      ++failed;
      std::printf("float_text: '%s' read as %s\n", std::string(c.text).c_str(),
                  read ? std::to_string(*read).c_str() : "refused");
    }
  }
  if (failed == 0) std::printf("float_text: all %d cases read as expected\n", passed);
  else std::printf("float_text: %d of %d cases read wrongly\n", failed, passed + failed);
  return failed == 0 ? 0 : 1;
}
