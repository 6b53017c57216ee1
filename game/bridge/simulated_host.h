// SimulatedHost: the host application on desktop. It logs every call (secrets hidden), answers
// "getChannel" with its channel, quits the app on "onQuitGame", and plays the advert protocol
// back to the "SDKManager" object as the phone's host would:
//   fill  an advert that shows by itself (rewarded video, interstitials, full-screen, splash)
//         sends onAdShow after `delay`, then (rewarded video only) onAdComplete, then onAdClose
//         after another `delay`; one that stays up (banner, patch, floating icon) sends
//         onAdShow and, when the game closes it, onAdClose;
//   fail  every advert sends onAdFailed after `delay`;
//   none  the host never answers.
// Payloads are CallBackJson objects {"type", "param" (the placement in decimal), "msg"}.
// Delays run on the real clock through frames (engine/host/host_callbacks.h), no threads.
// Main thread; calls made outside a world are logged and not answered.
//
// The app installs one with InstallDesktopHost(value of --ads) before the player boots; the
// environment may set the channel (LONGSHOT_HOST_CHANNEL, default "desktop") and the delay in
// seconds (LONGSHOT_ADS_DELAY, default 0.5).
#pragma once

#include "engine/host/host.h"
#include "engine/player/options.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace game {

class SimulatedHost final : public engine::Host {
 public:
  enum class Mode { Fill, Fail, None };
  struct Options {
    Mode mode = Mode::Fill;
    std::string channel = "desktop";
    float delaySeconds = 0.5f;
  };

  explicit SimulatedHost(Options options) : options_(std::move(options)) {}

  void Call(std::string_view method, engine::HostArgs args) override;
  std::string CallText(std::string_view method, engine::HostArgs args) override;
  using Host::Call;
  using Host::CallText;

  const Options& options() const { return options_; }
  // "fill", "fail", "none"; anything else is nothing.
  static std::optional<Mode> ParseMode(std::string_view text);

 private:
  void Answer(std::string_view callback, std::string_view type, std::int32_t placement, std::string_view msg,
              float delay);

  Options options_;
  std::set<std::int32_t> showing_;  // placements whose advert stays up until closed
};

// Installs the process's desktop host for the --ads value ("" means fill). False (logged, no
// host installed) for an unknown mode or a bad LONGSHOT_ADS_DELAY.
bool InstallDesktopHost(std::string_view mode);
// The --ads option for the player's command line.
engine::ExtraOption DesktopHostOption();

}  // namespace game
