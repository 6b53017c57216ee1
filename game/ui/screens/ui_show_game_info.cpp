/*
 * Formats the one number chosen by infoType on the stack and passes it to SetLabelIfChanged, which
 * compares it with the label's current text before building a string. That helper is a free
 * function because UI_ShowVideoBounsInfo uses it too.
 */
#include "game/ui/screens/ui_show_game_info.h"

#include "game/core/game_controller.h"
#include "game/progress/game_level.h"

#include <fmt/format.h>

#include <iterator>

namespace game {

void SetLabelIfChanged(engine::Text* label, std::string_view value) {
  if (label && label->text() != value) label->SetText(std::string(value));
}

void UI_ShowGameInfo::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("infoType", infoType);
  v.Field("text", text);
  v.Field("once", once);
}

void UI_ShowGameInfo::Start() { ShowInfo(); }

void UI_ShowGameInfo::Update() {
  if (!once) ShowInfo();
}

void UI_ShowGameInfo::ShowInfo() {
  GameController* controller = GameController::instance();
  engine::Text* label = text.get();
  if (!controller || !label) return;
  const GamingData& data = controller->gamingData();
  // The level in the game record takes precedence; the controller's own is used only when the
  // record has none.
  const GameLevel* level = data.gameLevel.get();
  if (!level) level = controller->gameLevel.get();
  if (!level) return;

  // Formatted into a fixed buffer: a label that does not change costs no allocation.
  char buffer[32];
  const auto write = [&](auto value, auto format) {
    // Output stops at 31 characters, and the view takes its length from the returned end, so no
    // terminator is needed. The format arrives as a lambda parameter, not a constant, hence
    // fmt::runtime.
    auto end = fmt::format_to_n(buffer, std::size(buffer) - 1, fmt::runtime(format), value).out;
    SetLabelIfChanged(label, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  };
  switch (infoType) {
    // With a limit of 10 and 3 shots fired the label reads 7.
    case InfoType::Bullet: write(level->bulletLimit() - data.fireCount, "{}"); break;
    case InfoType::Score: write(data.gameScore, "{}"); break;
    case InfoType::BestScore: write(level->bestScore(), "{}"); break;
    case InfoType::RoundLeft: write(data.roundLeft(), "{}"); break;
    case InfoType::TimeLeft: write(data.gameTimeLeft(), "{}"); break;
    case InfoType::TimeFloatLeft: write(data.gameTimeFloatLeft(), "{:.2f}"); break;
    case InfoType::BounsGold: write(data.bounsGold, "{}"); break;
  }
}

}  // namespace game
