/*
 * Formats a local date and time as fixed-width, zero-padded text.
 */
#include "game/bridge/local_stamp.h"

#include "engine/core/game_clock.h"

#include <cstdio>

namespace game {

std::string LocalStamp(std::chrono::system_clock::time_point when) {
  const engine::LocalDateTime t = engine::ToLocal(when);
  // The usual 19 characters and terminator fit; snprintf cuts longer text.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

}  // namespace game
