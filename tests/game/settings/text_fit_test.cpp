// Larger text still fits: on a 1080×1920 screen at the largest text size, in English and in
// Chinese, every label of the menu scene (its pages, pop-ups and the settings panel) and of the
// game scene's screens, shown or hidden, is laid out by the engine's text layout and must stay
// inside its rect: no line wider than the rect, no block taller than it, no line dropped.
#include "tests/game/menu/menu_fixture.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/player_settings.h"
#include "game/ui/menu/ui_game_level_list_ui.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

// Canvas units a label may run over its rect by (anti-aliasing, rounding of glyph advances).
constexpr float kSlack = 1.0f;

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.name();
  for (const engine::SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

class TextFitTest : public testing::MenuTest {
 protected:
  // Every label of the current scene that does not fit its rect, one line each. A line's box
  // (ascent to descent) is taller than its ink, so a single line fits when its em square does;
  // more lines must fit as a block. A wrapping label fits when no word has to break.
  std::vector<std::string> Overflows() const {
    std::vector<std::string> found;
    for (const engine::Text* text : world->FindAll<engine::Text>(true)) {
      if (text->text().empty() || !text->font()) continue;
      const engine::RectTransform* rect = text->gameObject()->GetComponent<engine::RectTransform>();
      if (!rect) continue;
      const glm::vec2 box = rect->size();
      const engine::TextLayout& layout = text->layout();
      std::string why;
      if (layout.extent.x > box.x + kSlack) why = "too wide";
      const float height = layout.lines.size() > 1 ? layout.extent.y : static_cast<float>(layout.fontSize);
      if (height > box.y + kSlack) why = "too tall";
      if (layout.truncated) why = "lines dropped";
      if (text->horizontalOverflow() == engine::HorizontalWrap::Wrap)
        for (const std::string_view word : Words(text->text()))
          if (engine::MeasureBlock(*text->font(), word, layout.fontSize, 1, engine::kNoWrap).x > box.x + kSlack)
            why = fmt::format("\"{0}\" breaks", word);
      if (!why.empty())
        found.push_back(fmt::format("{0} \"{1}\" at {2}: {3:.0f}×{4:.0f} in {5:.0f}×{6:.0f}, {7}", PathOf(*text->gameObject()),
                                    text->text(), layout.fontSize, layout.extent.x, layout.extent.y, box.x, box.y, why));
    }
    return found;
  }

  static std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
        if (i > start) words.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    return words;
  }
};

TEST_F(TextFitTest, EveryLabelFitsItsRectAtTheLargestTextInBothLanguages) {
  for (const char* language : {"English", "Chinese"}) {
    SCOPED_TRACE(language);
    world.reset();
    ResetStatics();
    store = engine::KeyValueStore::OpenInMemory();
    store->SetString(PlayerSettings::kLanguageKey, language);
    store->SetString(PlayerSettings::kTextSizeKey, "Largest");
    MakeWorld();
    ASSERT_TRUE(StartGame());
    Frames(2);
    ASSERT_FLOAT_EQ(world->application().textScale(), 1.3f);
    world->FindObject("MenuCanvas/TopBar/SettingsButton")->GetComponent<GUI_Button>()->OnClick();
    Frames(2);
    const engine::SceneObject* title = world->FindObject("MenuCanvas/SettingsPanel/Window/Title");
    ASSERT_TRUE(title);
    ASSERT_EQ(title->GetComponent<engine::Text>()->text(), language == std::string_view("English") ? "Settings" : "设置");
    for (const std::string& line : Overflows()) ADD_FAILURE() << "menu: " << line;

    UI_GameLevelListUI* levels = UI_GameLevelListUI::instance();
    ASSERT_TRUE(levels && levels->playButton);
    levels->playButton->OnClick();
    ASSERT_TRUE(StepUntil([&] { return world->sceneName() == "Scene01"; }, 4));
    Frames(4);
    for (const std::string& line : Overflows()) ADD_FAILURE() << "game: " << line;
  }
}

}  // namespace
}  // namespace game
