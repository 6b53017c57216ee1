// Shared pieces of the bridge tests: a world with a recording host and a bridge, payloads, and
// temporary folders.
#pragma once

#include "engine/core/log.h"
#include "engine/host/recording_host.h"
#include "engine/scene/world.h"
#include "game/bridge/ads_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace game::testing {

inline std::string Payload(std::string_view param, std::string_view type = "RewardVideo", std::string_view msg = "") {
  return "{\"type\":\"" + std::string(type) + "\",\"param\":\"" + std::string(param) + "\",\"msg\":\"" +
         std::string(msg) + "\"}";
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("longshot-bridge-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A world whose bridge talks to a recording host. The bridge is in editor mode until Begin()
// runs its first frame.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { bridge = world.CreateObject("Bridge")->AddComponent<AdsMgr>(); }

  // The first frame: the bridge leaves editor mode and asks for the channel.
  void Begin(std::string channel = "desktop") {
    host.SetAnswer("getChannel", std::move(channel));
    world.Step(kFrame);
    host.Clear();
  }
  void Callback(std::string_view method, std::string_view payload) {
    EXPECT_TRUE(world.SendMessageTo("SDKManager", method, payload)) << method;
  }
  void RunSeconds(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
  }

  static constexpr float kFrame = 0.1f;
  engine::RecordingHost host;
  engine::ScopedHost scopedHost{&host};
  engine::World world;
  engine::LogCapture log;
  AdsMgr* bridge = nullptr;
};

}  // namespace game::testing
