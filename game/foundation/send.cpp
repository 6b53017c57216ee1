/*
 * Numbers callbacks made from a non-empty plain function, counting from 1; empty ones keep id 0.
 */
#include "game/foundation/send.h"

namespace game {

BroadcastCallBack::BroadcastCallBack(Function function) {
  static std::uint64_t next = 1;
  bound_.call = std::move(function);
  if (bound_.call) id_ = next++;
}

}  // namespace game
