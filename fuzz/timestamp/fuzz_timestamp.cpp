// Feeds arbitrary bytes to the stored-timestamp reader. Any input must be refused or read as a
// time whose own text reads back to that same time — never crash, overflow or hang.
#include "engine/core/log.h"
#include "game/progress/timestamp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto time = game::ParseTimeStamp(text);
  if (!time) return 0;
  const auto again = game::ParseTimeStamp(game::FormatTimeStamp(*time));
  if (!again || *again != *time) std::abort();
  return 0;
}
