#include "game/foundation/send.h"

namespace game {

BroadcastCallBack::BroadcastCallBack(Function function) : call_(std::move(function)) {
  static std::uint64_t next = 1;
  if (call_) id_ = next++;
}

}  // namespace game
