/*
 * Turns an advert request kind into the host method name through a single stateless switch. The
 * names are string literals, so the returned views stay valid for the whole run.
 */
#include "game/bridge/ads_type.h"

namespace game {

std::string_view HostMethodOf(AdsType type) {
  // There is no default case, so a compiler that checks enum switches can point out a new kind
  // added without a name. The names can't be built from the enumerators: ShowReward maps to
  // "showRewardVideo", for one.
  switch (type) {
    case AdsType::Null: return {};
    case AdsType::ShowBanner: return "showBanner";
    case AdsType::CloseBanner: return "closeBanner";
    case AdsType::ShowNativeBanner: return "showNativeBanner";
    case AdsType::CloseNativeBanner: return "closeNativeBanner";
    case AdsType::ShowInterstitialAd: return "showInterstitialAd";
    case AdsType::ShowReward: return "showRewardVideo";
    case AdsType::ShowFullScreenVideo: return "showFullVideo";
    case AdsType::ShowNativeInterstitialAd: return "showNativeInterstitialAd";
    case AdsType::ShowSplashAd: return "showSplashAd";
    case AdsType::ShowMultipleNativeInterstitialAd: return "showMultipleNativeInterstitialAd";
    case AdsType::ShowNativePatch: return "showNativePatch";
    case AdsType::CloseNativePatch: return "closeNativePatch";
    case AdsType::ShowWaterFallBanner: return "showWaterFallBannerAd";
    case AdsType::CloseWaterFallBanner: return "closeWaterFallBannerAd";
    case AdsType::ShowWaterFallInterstitialAd: return "showWaterFallInterstitialAd";
    case AdsType::ShowWaterFallReward: return "showWaterFallRewardAd";
    case AdsType::ShowWaterFallPatch: return "showWaterFallPatchAd";
    case AdsType::CloseWaterFallPatch: return "closeWaterFallPatchAd";
    case AdsType::ShowWaterFallFloatIconAd: return "showWaterFallFloatIconAd";
    case AdsType::CloseWaterFallFloatIconAd: return "closeWaterFallFloatIconAd";
  }
  // Reached by a number cast to AdsType with no enumerator, such as 21.
  return {};
}

}  // namespace game
