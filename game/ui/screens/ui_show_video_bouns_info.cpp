/*
 * Turns the day's counters into a remaining count and a quota for the chosen kind of reward, then
 * writes both as text. RewardOf holds everything that differs between kinds, so Update treats them
 * alike.
 */
#include "game/ui/screens/ui_show_video_bouns_info.h"

#include "game/progress/player_data_manager.h"
#include "game/ui/screens/ui_show_game_info.h"

#include <fmt/format.h>

#include <iterator>

namespace game {
namespace {

struct VideoReward {
  std::int32_t left = 0;
  std::int32_t quota = 0;
};

VideoReward RewardOf(UI_ShowVideoBounsInfo::ShowType type, const PlayerNewDayData& day) {
  using Type = UI_ShowVideoBounsInfo::ShowType;
  using P = PlayerDataManager;
  switch (type) {
    // What is left is the daily maximum minus the rewards already taken: a maximum of 5 with 2
    // taken gives 3.
    case Type::Gold: return {P::maxVideoGetGoldCount - day.videoGetGold, P::GetVideoGoldQuota};
    case Type::Diamond: return {P::maxVideoGetDiamondCount - day.videoGetDiamond, P::GetVideoDiamondQuota};
    case Type::Moves: return {P::maxVideoGetMovesCount - day.videoGetMoves, P::GetVideoMovesQuota};
    case Type::Energy: return {P::maxVideoGetEnergyCount - day.videoGetEnergy, P::GetVideoEnergyQuota};
  }
  // A type outside the enumerators yields zeros, shown as "0" and "X0".
  return {};
}

}  // namespace

void UI_ShowVideoBounsInfo::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("showType", showType);
  v.Field("countText", countText);
  v.Field("getCountText", getCountText);
}

void UI_ShowVideoBounsInfo::Update() {
  PlayerDataManager* profile = PlayerDataManager::inter();
  if (!profile) return;
  const VideoReward reward = RewardOf(showType, profile->playerNewDayData());
  char buffer[24];
  if (engine::Text* count = countText.get()) {
    auto end = fmt::format_to_n(buffer, std::size(buffer), "{}", reward.left).out;
    SetLabelIfChanged(count, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }
  // The buffer can be reused because the first label has its own copy by now. getCountText needs
  // no test, as SetLabelIfChanged skips a null label.
  auto end = fmt::format_to_n(buffer, std::size(buffer), "X{}", reward.quota).out;
  SetLabelIfChanged(getCountText.get(), std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

}  // namespace game
