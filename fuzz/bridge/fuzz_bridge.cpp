// Feeds arbitrary bytes to the host-callback payload reader and to the bridge's dispatch. The
// first byte picks the callback, the rest is the payload. Any payload must be refused or read as
// a placement equal to its "param" text — and dispatching it must never crash, leak or hang.
#include "engine/core/log.h"
#include "engine/host/recording_host.h"
#include "engine/scene/world.h"
#include "game/bridge/ads_mgr.h"
#include "game/bridge/callback_json.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

struct Bed {
  engine::RecordingHost host;
  engine::ScopedHost scoped{&host};
  engine::World world;
  game::AdsMgr* bridge = nullptr;
  int ran = 0;

  Bed() {
    bridge = world.CreateObject("Bridge")->AddComponent<game::AdsMgr>();
    world.Step(0.1f);
  }
  void Arm() {
    auto count = [this] { ++ran; };
    for (std::int32_t placement : {101, 16, 17, 18, 0, -1}) {
      bridge->onAdCompleteDic[placement] = count;
      bridge->onAdFailedDic[placement] = count;
      bridge->onAdShowDic[placement] = count;
      bridge->onAdCloseDic[placement] = count;
    }
  }
};

Bed* g_bed = nullptr;

constexpr std::array<std::string_view, 6> kCallbacks = {"onAdReady", "onAdShow",   "onAdClick",
                                                        "onAdClose", "onAdFailed", "onAdComplete"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetConsoleEnabled(false);
  g_bed = new Bed();  // lives for the process
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view method = kCallbacks[data[0] % kCallbacks.size()];
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string reason;
  if (const auto parsed = game::ParseCallBackJson(payload, reason)) {
    const auto again = game::ParseDecimalInt32(parsed->param);
    if (!again || *again != parsed->placement) std::abort();
  } else if (reason.empty()) {
    std::abort();  // every refusal says why
  }

  g_bed->Arm();
  g_bed->world.SendMessageTo(game::AdsMgr::kObjectName, method, payload);
  g_bed->host.Clear();
  return 0;
}
