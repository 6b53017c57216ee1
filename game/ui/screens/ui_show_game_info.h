// UI_ShowGameInfo: a label bound to one value of the current game (bullets left, score, best
// score, rounds left, time left, bonus gold), read from GameController's level and game record.
//
// Writes the value in Start and then every frame unless `once` is set (authored, never changed).
// Integers are plain decimal, TimeFloatLeft has two decimals. Nothing happens without a game
// controller, a level or a label. The label is rewritten only when its text changes, so steady
// frames do not allocate. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string_view>

namespace game {

class UI_ShowGameInfo : public engine::Component {
  LONGSHOT_COMPONENT(UI_ShowGameInfo)

 public:
  enum class InfoType : std::int32_t {
    Bullet = 0,
    Score = 1,
    BestScore = 2,
    RoundLeft = 3,
    TimeLeft = 4,
    TimeFloatLeft = 5,
    BounsGold = 6,
  };

  void Fields(engine::FieldVisitor& v) override;

  void ShowInfo();

  InfoType infoType = InfoType::Score;
  engine::Ref<engine::Text> text;
  bool once = false;

 protected:
  void Start() override;
  void Update() override;
};

// Sets the label only when the text differs (keeps steady frames free of allocations).
void SetLabelIfChanged(engine::Text* label, std::string_view value);

}  // namespace game

LONGSHOT_ENUM_NAMES(game::UI_ShowGameInfo::InfoType, {game::UI_ShowGameInfo::InfoType::Bullet, "Bullet"},
                    {game::UI_ShowGameInfo::InfoType::Score, "Score"},
                    {game::UI_ShowGameInfo::InfoType::BestScore, "BestScore"},
                    {game::UI_ShowGameInfo::InfoType::RoundLeft, "RoundLeft"},
                    {game::UI_ShowGameInfo::InfoType::TimeLeft, "TimeLeft"},
                    {game::UI_ShowGameInfo::InfoType::TimeFloatLeft, "TimeFloatLeft"},
                    {game::UI_ShowGameInfo::InfoType::BounsGold, "BounsGold"});
