/*
 * Plays the host's side of the advert protocol from a fixed table of method names. Call looks the
 * method up, and the row's kind together with the configured mode decides which callbacks follow;
 * Answer packs each one as JSON and posts it to the current world with a delay. The set showing_
 * ties separate calls together: an advert that stays up enters it when shown, and a close is
 * answered only if its placement is there. InstallDesktopHost checks the settings, then makes a
 * new object the current host.
 */
#include "game/bridge/simulated_host.h"

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/host/host_callbacks.h"
#include "engine/scene/world.h"
#include "game/bridge/ads_mgr.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace game {
namespace {

// Shows posts its own close, StaysUp leaves the placement in showing_, and Closes takes it out
// again.
enum class Kind { Shows, StaysUp, Closes };

struct AdvertMethod {
  std::string_view method;
  Kind kind;
  std::string_view type;  // the payload's "type"
  bool rewarded = false;
};

// Close rows carry a type of their own because showing_ remembers placements only, so the type in
// onAdClose comes from the row of the close method.
constexpr std::array kAdvertMethods = {
    AdvertMethod{"showWaterFallRewardAd", Kind::Shows, "RewardVideo", true},
    AdvertMethod{"showRewardVideo", Kind::Shows, "RewardVideo", true},
    AdvertMethod{"showWaterFallInterstitialAd", Kind::Shows, "Interstitial"},
    AdvertMethod{"showInterstitialAd", Kind::Shows, "Interstitial"},
    AdvertMethod{"showNativeInterstitialAd", Kind::Shows, "Interstitial"},
    AdvertMethod{"showMultipleNativeInterstitialAd", Kind::Shows, "Interstitial"},
    AdvertMethod{"showFullVideo", Kind::Shows, "FullScreenVideo"},
    AdvertMethod{"showSplashAd", Kind::Shows, "Splash"},
    AdvertMethod{"showWaterFallBannerAd", Kind::StaysUp, "Banner"},
    AdvertMethod{"showBanner", Kind::StaysUp, "Banner"},
    AdvertMethod{"showNativeBanner", Kind::StaysUp, "Banner"},
    AdvertMethod{"showWaterFallPatchAd", Kind::StaysUp, "Patch"},
    AdvertMethod{"showNativePatch", Kind::StaysUp, "Patch"},
    AdvertMethod{"showWaterFallFloatIconAd", Kind::StaysUp, "FloatIcon"},
    AdvertMethod{"closeWaterFallBannerAd", Kind::Closes, "Banner"},
    AdvertMethod{"closeBanner", Kind::Closes, "Banner"},
    AdvertMethod{"closeNativeBanner", Kind::Closes, "Banner"},
    AdvertMethod{"closeWaterFallPatchAd", Kind::Closes, "Patch"},
    AdvertMethod{"closeNativePatch", Kind::Closes, "Patch"},
    AdvertMethod{"closeWaterFallFloatIconAd", Kind::Closes, "FloatIcon"},
};

// Exact, case-sensitive match. The pointer refers to the static table and stays valid; null means
// the method is not an advert call.
const AdvertMethod* FindAdvert(std::string_view method) {
  for (const AdvertMethod& m : kAdvertMethods)
    if (m.method == method) return &m;
  return nullptr;
}

constexpr std::string_view kNoFill = "no fill (simulated)";

// Owns the installed host, since SetCurrentHost is handed only a raw pointer.
std::unique_ptr<SimulatedHost>& Installed() {
  static std::unique_ptr<SimulatedHost> host;
  return host;
}

}  // namespace

// Empty text is no mode here, which is why InstallDesktopHost tests for it first and keeps the
// default.
std::optional<SimulatedHost::Mode> SimulatedHost::ParseMode(std::string_view text) {
  if (text == "fill") return Mode::Fill;
  if (text == "fail") return Mode::Fail;
  if (text == "none") return Mode::None;
  return std::nullopt;
}

void SimulatedHost::Answer(std::string_view callback, std::string_view type, std::int32_t placement,
                           std::string_view msg, float delay) {
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::log::Warning("simulated host: no world for {0}; not sent", callback);
    return;
  }
  // Each inner pair starts with a string, so nlohmann builds an object, not an array. A banner at
  // placement 7 gives type "Banner", param "7" (a string, not a number) and an empty msg.
  const nlohmann::json payload = {{"type", type}, {"param", std::to_string(placement)}, {"msg", msg}};
  engine::PostHostCallback(*world, std::string(AdsMgr::kObjectName), std::string(callback), payload.dump(), delay);
}

void SimulatedHost::Call(std::string_view method, engine::HostArgs args) {
  engine::log::Info("simulated host: {0}", engine::DescribeHostCall(method, args));
  // Handled before the mode is looked at, so quitting works even when adverts are never answered.
  if (method == "onQuitGame") {
    if (engine::World* world = engine::World::Current()) world->application().Quit();
    return;
  }
  const AdvertMethod* advert = FindAdvert(method);
  if (!advert || options_.mode == Mode::None) return;
  const std::int32_t placement = args.empty() ? 0 : args[0].asInt();
  const float d = options_.delaySeconds;
  // Comes before the Fail test, so a close never produces onAdFailed. erase returns 0 for a
  // placement that is not up, so a second close of the same one stays unanswered.
  if (advert->kind == Kind::Closes) {
    if (showing_.erase(placement) > 0) Answer("onAdClose", advert->type, placement, "", d);
    return;
  }
  if (options_.mode == Mode::Fail) {
    Answer("onAdFailed", advert->type, placement, kNoFill, d);
    return;
  }
  Answer("onAdShow", advert->type, placement, "", d);
  if (advert->kind == Kind::StaysUp) {
    // Recorded at once, not when onAdShow arrives, so a close made during the delay still gets its
    // answer.
    showing_.insert(placement);
    return;
  }
  // Both delays count from this call, not from onAdShow: with the default 0.5, onAdShow is due at
  // 0.5 s, and onAdComplete and onAdClose at 1.0 s.
  if (advert->rewarded) Answer("onAdComplete", advert->type, placement, "", 2 * d);
  Answer("onAdClose", advert->type, placement, "", 2 * d);
}

std::string SimulatedHost::CallText(std::string_view method, engine::HostArgs args) {
  engine::log::Info("simulated host: {0}", engine::DescribeHostCall(method, args));
  if (method == "getChannel") return options_.channel;
  return {};
}

// Settings are all checked before the installed host is touched, so a false return leaves an
// earlier host in place.
bool InstallDesktopHost(std::string_view mode) {
  SimulatedHost::Options options;
  if (!mode.empty()) {
    std::optional<SimulatedHost::Mode> parsed = SimulatedHost::ParseMode(mode);
    if (!parsed) {
      engine::log::Error("--ads {0}: expected fill, fail or none", mode);
      return false;
    }
    options.mode = *parsed;
  }
  if (const char* channel = std::getenv("LONGSHOT_HOST_CHANNEL")) options.channel = channel;
  if (const char* delay = std::getenv("LONGSHOT_ADS_DELAY")) {
    const std::string_view text(delay);
    const std::optional<float> read = engine::ReadFloat(text);
    const float seconds = read.value_or(0.0f);
    // value_or's zero only fills in for unreadable text, which !read rejects anyway. The isfinite
    // test is needed because NaN would pass the comparison with 0.
    if (!read || !std::isfinite(seconds) || seconds < 0) {
      engine::log::Error("LONGSHOT_ADS_DELAY={0}: expected seconds (0 or more)", text);
      return false;
    }
    options.delaySeconds = seconds;
  }
  auto& installed = Installed();
  auto host = std::make_unique<SimulatedHost>(std::move(options));
  engine::SetCurrentHost(host.get());
  installed = std::move(host);  // the previous one (if any) goes only once replaced
  return true;
}

// The defaults quoted in this text are written out by hand; change them together with those in
// SimulatedHost::Options.
engine::ExtraOption DesktopHostOption() {
  return {"ads", "fill|fail|none",
          "simulated advert host: adverts show and complete (fill, the default), all fail (fail) or are "
          "never answered (none); LONGSHOT_HOST_CHANNEL sets its channel (default \"desktop\"), "
          "LONGSHOT_ADS_DELAY its answer delay in seconds (default 0.5)"};
}

}  // namespace game
