// ShootingGameBooster: one kind of consumable help (clear wind, maximum zoom, score bonus) with
// its icon and the number the player owns.
//
// One authored object per kind carries it. The count lives in the store as an integer under
// "BoosterCount" followed by the kind's name; absent reads as 0. Users Load before their first
// ChangeCount in the process so that a change starts from the stored count; ChangeCount clamps
// at 0 from below (and saturates at the int32 maximum) and saves at once. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class ShootingGameBooster : public engine::Component {
  LONGSHOT_COMPONENT(ShootingGameBooster)

 public:
  enum class BoosterType : std::int32_t { ClearWind = 0, MaxZoom = 1, ScoreBouns = 2 };

  static constexpr const char* kSaveKey = "BoosterCount";

  void Fields(engine::FieldVisitor& v) override;

  std::int32_t count() const { return m_count; }
  void Load();
  void Save();
  void ChangeCount(std::int32_t changeValue);

  std::string StoreKey() const;

  BoosterType type = BoosterType::ClearWind;
  std::shared_ptr<engine::Sprite> icon;

 private:
  std::int32_t m_count = 0;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::ShootingGameBooster::BoosterType,
                    {game::ShootingGameBooster::BoosterType::ClearWind, "ClearWind"},
                    {game::ShootingGameBooster::BoosterType::MaxZoom, "MaxZoom"},
                    {game::ShootingGameBooster::BoosterType::ScoreBouns, "ScoreBouns"});
