// Advert request kinds and the host method each one calls, plus the host's login and
// age-verification result codes.
//
// Contract: AdsType values are the host protocol's numbers. Every method takes the placement
// number (int32) except "showSplashAd", which takes none. Null and values outside the table name
// no method.
#pragma once

#include "engine/core/enum_names.h"

#include <cstdint>
#include <string_view>

namespace game {

enum class AdsType : std::int32_t {
  Null = 0,
  ShowBanner = 1,
  CloseBanner = 2,
  ShowNativeBanner = 3,
  CloseNativeBanner = 4,
  ShowInterstitialAd = 5,
  ShowReward = 6,
  ShowFullScreenVideo = 7,
  ShowNativeInterstitialAd = 8,
  ShowSplashAd = 9,
  ShowMultipleNativeInterstitialAd = 10,
  ShowNativePatch = 11,
  CloseNativePatch = 12,
  ShowWaterFallBanner = 13,
  CloseWaterFallBanner = 14,
  ShowWaterFallInterstitialAd = 15,
  ShowWaterFallReward = 16,
  ShowWaterFallPatch = 17,
  CloseWaterFallPatch = 18,
  ShowWaterFallFloatIconAd = 19,
  CloseWaterFallFloatIconAd = 20,
};

// The host method of a request kind; empty for Null and unknown values.
std::string_view HostMethodOf(AdsType type);

enum class callBcakState : std::int32_t {
  CODE_INIT_SDK_ACTIVITY_SUCCESS = 101,
  CODE_INIT_SDK_ACTIVITY_FAILED = 110,
  CODE_LOGIN_SUCCESS = 301,
  CODE_LOGIN_FAILED = 310,
  CODE_LOGIN_CANCEL = 320,
  CODE_VERIFIED_SUCCESS_18_TO_MAX = 401,
  CODE_VERIFIED_SUCCESS_16_TO_18 = 402,
  CODE_VERIFIED_SUCCESS_0_TO_16 = 403,
  CODE_VERIFIED_FAILED_RESUME_GAME = 410,
  CODE_VERIFIED_FAILED_STOP_GAME = 411,
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::AdsType, {game::AdsType::Null, "Null"}, {game::AdsType::ShowBanner, "ShowBanner"},
                    {game::AdsType::CloseBanner, "CloseBanner"},
                    {game::AdsType::ShowNativeBanner, "ShowNativeBanner"},
                    {game::AdsType::CloseNativeBanner, "CloseNativeBanner"},
                    {game::AdsType::ShowInterstitialAd, "ShowInterstitialAd"},
                    {game::AdsType::ShowReward, "ShowReward"},
                    {game::AdsType::ShowFullScreenVideo, "ShowFullScreenVideo"},
                    {game::AdsType::ShowNativeInterstitialAd, "ShowNativeInterstitialAd"},
                    {game::AdsType::ShowSplashAd, "ShowSplashAd"},
                    {game::AdsType::ShowMultipleNativeInterstitialAd, "ShowMultipleNativeInterstitialAd"},
                    {game::AdsType::ShowNativePatch, "ShowNativePatch"},
                    {game::AdsType::CloseNativePatch, "CloseNativePatch"},
                    {game::AdsType::ShowWaterFallBanner, "ShowWaterFallBanner"},
                    {game::AdsType::CloseWaterFallBanner, "CloseWaterFallBanner"},
                    {game::AdsType::ShowWaterFallInterstitialAd, "ShowWaterFallInterstitialAd"},
                    {game::AdsType::ShowWaterFallReward, "ShowWaterFallReward"},
                    {game::AdsType::ShowWaterFallPatch, "ShowWaterFallPatch"},
                    {game::AdsType::CloseWaterFallPatch, "CloseWaterFallPatch"},
                    {game::AdsType::ShowWaterFallFloatIconAd, "ShowWaterFallFloatIconAd"},
                    {game::AdsType::CloseWaterFallFloatIconAd, "CloseWaterFallFloatIconAd"});
