// UI_ShowVideoBounsInfo: how many advert rewards of one kind are left today (countText) and what
// one reward gives (getCountText, "X" + the quota), from the player profile's daily counters.
//
// Written every frame; a missing countText is skipped. The labels are rewritten only when their
// text changes. Needs a live world for the profile (nothing is written without one).
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

#include <cstdint>

namespace game {

class UI_ShowVideoBounsInfo : public engine::Component {
  LONGSHOT_COMPONENT(UI_ShowVideoBounsInfo)

 public:
  enum class ShowType : std::int32_t { Gold = 0, Diamond = 1, Moves = 2, Energy = 3 };

  void Fields(engine::FieldVisitor& v) override;

  ShowType showType = ShowType::Diamond;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Text> getCountText;

 protected:
  void Update() override;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::UI_ShowVideoBounsInfo::ShowType, {game::UI_ShowVideoBounsInfo::ShowType::Gold, "Gold"},
                    {game::UI_ShowVideoBounsInfo::ShowType::Diamond, "Diamond"},
                    {game::UI_ShowVideoBounsInfo::ShowType::Moves, "Moves"},
                    {game::UI_ShowVideoBounsInfo::ShowType::Energy, "Energy"});
