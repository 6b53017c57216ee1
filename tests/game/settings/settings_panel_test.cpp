// The settings panel on the real menu scene, headless: the top bar's gear opens it above the
// pages and Close (or the back key) hides it; each control answers a touch while the shade keeps
// touches off the page beneath; a switch is heard at once; what the player sets is stored and
// comes back in a new world on the same store; a language picked there relabels every visible
// text at once, both ways.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "game/audio/vok_audio_manager.h"
#include "game/bridge/ads_mgr.h"
#include "game/foundation/ref_language.h"
#include "game/settings/player_settings.h"
#include "game/ui/menu/ui_button_tab_group.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/settings/ui_settings_choice_row.h"
#include "game/ui/settings/ui_settings_panel_ui.h"
#include "game/ui/settings/ui_settings_slider_row.h"
#include "game/ui/settings/ui_settings_switch_row.h"
#include "game/ui/store/ui_store_manager_ui.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::SystemLanguage;

// Drives the menu scene from start-up to the settings panel and compares three places after each
// action: what the controls show, what PlayerSettings and the store hold, and what the rest of the
// game does. A test calls Boot, then opens the panel, and only then may use the row helpers, since
// the panel has no instance until it is first opened. Some tests call a control's own methods to
// check its effect. Others send pointer or key events through the world's input to check which
// object receives them. Tests of persistence reset the world and boot again on the fixture's
// store.
class SettingsPanelTest : public testing::MenuTest {
 protected:
  // The menu on a device speaking `device`, its tabs and buttons wired.
  void Boot(SystemLanguage device = SystemLanguage::English) {
    MakeWorld();
    // Set before StartGame, so that start-up already finds the device's language when it works out
    // which one to show.
    world->application().SetSystemLanguage(device);
    ASSERT_TRUE(StartGame());
    Frames(2);
  }
  void OpenPanel() {
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller goes on
    // after the failure is recorded.
    engine::SceneObject* gear = world->FindObject("MenuCanvas/TopBar/SettingsButton");
    ASSERT_TRUE(gear);
    gear->GetComponent<GUI_Button>()->OnClick();
    ASSERT_TRUE(panel() && panel()->shown());
  }
  static UI_SettingsPanelUI* panel() { return UI_SettingsPanelUI::instance(); }
  template <class Row>
  Row& row(std::size_t index = 0) const {
    // The rows are collected afresh on each call, in the order the search returns them, and a
    // row's index is its place in that order. A bad index is first recorded as a failure, then
    // at() throws, so no invalid reference is handed back.
    auto rows = panel()->gameObject()->GetComponentsInChildren<Row>();
    EXPECT_LT(index, rows.size());
    return *rows.at(index);
  }
  // Music and sound are found by position, first and second. The first test checks that order, and
  // a new switch row placed before them would break both helpers.
  engine::Toggle& musicSwitch() const { return *row<UI_SettingsSwitchRow>(0).toggle; }
  engine::Toggle& soundSwitch() const { return *row<UI_SettingsSwitchRow>(1).toggle; }
  engine::Slider& sensitivity() const { return *row<UI_SettingsSliderRow>().slider; }
  // A finger down and up at the middle of a control's rect (world corners are screen pixels).
  void Tap(const engine::SceneObject& control, float u = 0.5f) {
    // Corner 0 is the lower left and corner 2 the upper right. `u` runs from the left edge to the
    // right: on a rect from x = 100 to 300, 0.5 presses at 200 and 0.999 at 299.8.
    const auto c = control.GetComponent<engine::RectTransform>()->WorldCorners();
    const glm::vec2 at(c[0].x + (c[2].x - c[0].x) * u, (c[0].y + c[2].y) * 0.5f);
    world->input().QueuePointerDown(at);
    // Down and up are handled in separate frames, as with a real touch.
    Step();
    world->input().QueuePointerUp(at);
    Step();
  }
  std::string TextAt(std::string_view path) const {
    // Takes the first text on the object or below it, so a path may name a label or the button
    // around it. A missing object or text gives a marker with the path, which fails the comparison
    // readably instead of crashing.
    engine::SceneObject* o = world->FindObject(path);
    auto* label = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
    return label ? label->text() : "<missing " + std::string(path) + ">";
  }
};

TEST_F(SettingsPanelTest, TheGearOpensThePanelAboveThePagesAndCloseHidesIt) {
  Boot();
  EXPECT_EQ(panel(), nullptr) << "built when first opened";
  OpenPanel();
  const engine::SceneObject* canvas = world->FindObject("MenuCanvas");
  const engine::SceneObject* pages = world->FindObject("MenuCanvas/Pages");
  const engine::SceneObject* tabs = world->FindObject("MenuCanvas/TabBar");
  ASSERT_TRUE(canvas && pages && tabs);
  EXPECT_EQ(panel()->gameObject()->parent(), canvas);
  EXPECT_GT(panel()->gameObject()->siblingIndex(), tabs->siblingIndex()) << "drawn over the pages and the tabs";
  EXPECT_EQ(row<UI_SettingsSwitchRow>(0).setting, SwitchSetting::Music);
  EXPECT_EQ(row<UI_SettingsSwitchRow>(1).setting, SwitchSetting::Sound);
  EXPECT_TRUE(musicSwitch().isOn());
  EXPECT_TRUE(soundSwitch().isOn());
  panel()->closeButton->OnClick();
  EXPECT_FALSE(panel()->shown());
}

TEST_F(SettingsPanelTest, ThePlayerWorksThePanelWithTheirFingerAndNothingBeneathIsTouched) {
  Boot();
  Tap(*world->FindObject("MenuCanvas/TopBar/SettingsButton"));
  ASSERT_TRUE(panel()->shown());
  // Tap reads the controls' corners, so the freshly opened panel needs a frame to place them
  // first.
  Step();  // laid out
  // The language row is the first choice row, and its option 2 is Chinese.
  Tap(*row<UI_SettingsChoiceRow>().options[2]->gameObject());
  EXPECT_EQ(PlayerSettings::languageChoice(), LanguageChoice::Chinese);
  // Just short of the right edge, so the touch still lands on the slider. The nearest step there
  // is the last of the 15 between 0.5 and 2.0.
  Tap(*sensitivity().gameObject(), 0.999f);
  EXPECT_FLOAT_EQ(PlayerSettings::aimSensitivity(), 2.0f);
  Tap(*musicSwitch().gameObject());
  EXPECT_FALSE(PlayerSettings::Get(SwitchSetting::Music));

  // The play button lies under the shade, below the window.
  UI_GameLevelListUI* levels = UI_GameLevelListUI::instance();
  ASSERT_TRUE(levels && levels->playButton);
  Tap(*levels->playButton->gameObject());
  // Gives a scene change time to happen if the button had been pressed. The menu itself runs in
  // the scene "Level", so an unchanged name means that nothing was loaded.
  Frames(2);
  EXPECT_EQ(world->sceneName(), "Level") << "the shade takes the touch";
  Tap(*panel()->closeButton->gameObject());
  EXPECT_FALSE(panel()->shown());
}

TEST_F(SettingsPanelTest, TheBackKeyClosesThePanelAndOnlyThenQuits) {
  Boot();
  AdsMgr* bridge = AdsMgr::ins.get();
  ASSERT_TRUE(bridge);
  // The bridge quits on the back key only while this flag is set. The panel clears it on opening
  // and sets it again on closing.
  EXPECT_TRUE(bridge->isUpdateToQuit) << "a hidden panel holds nothing off";
  OpenPanel();
  EXPECT_FALSE(bridge->isUpdateToQuit);
  const auto back = [&] {
    world->input().QueueKeyDown(engine::Key::Back);
    Step();
    world->input().QueueKeyUp(engine::Key::Back);
    Step();
  };
  // One press must not do both jobs. The flag comes back as the panel closes, yet the same press
  // may not then reach the bridge as a request to quit.
  back();
  EXPECT_FALSE(panel()->shown());
  EXPECT_FALSE(world->application().quitRequested());
  EXPECT_TRUE(bridge->isUpdateToQuit);
  back();
  EXPECT_TRUE(world->application().quitRequested()) << "with the panel closed the key quits, as before";
}

TEST_F(SettingsPanelTest, TurningSoundsOnIsHeardAtOnceAndTurningThemOffIsSilent) {
  Boot();
  OpenPanel();
  Step();
  // Opening the panel may have made sounds of its own. They are cleared so that only the switch is
  // counted.
  audio.ClearHistory();
  // The new state has to apply before the click would play. Otherwise switching off would still
  // click, and switching on would stay silent.
  soundSwitch().SetIsOn(false);
  Step();
  EXPECT_TRUE(audio.history().empty());
  soundSwitch().SetIsOn(true);
  Step();
  ASSERT_EQ(audio.history().size(), 1u);
  EXPECT_NE(audio.history()[0].clip.find("click"), std::string::npos) << audio.history()[0].clip;
}

TEST_F(SettingsPanelTest, WhatIsSetComesBackInANewWorldOnTheSameStore) {
  Boot(SystemLanguage::ChineseSimplified);
  OpenPanel();
  musicSwitch().SetIsOn(false);
  soundSwitch().SetIsOn(false);
  EXPECT_TRUE(Vok_AudioManager::musiceOff()) << "heard at once";
  EXPECT_TRUE(Vok_AudioManager::soundOff());
  EXPECT_EQ(store->GetString(Vok_AudioManager::soundSaveID, ""), "True") << "stored when changed, not at quit";
  // English is picked on a Chinese device, so after the restart the stored choice and the device's
  // language cannot be confused.
  row<UI_SettingsChoiceRow>().Choose(static_cast<int>(LanguageChoice::English));
  sensitivity().SetValue(10);  // ten steps of 0.1 above 0.5
  EXPECT_EQ(row<UI_SettingsSliderRow>().valueText->text(), "1.5×");
  EXPECT_NEAR(store->GetFloat(PlayerSettings::kAimSensitivityKey, 0), 1.5f, 1e-5f);

  world.reset();
  // The current language is static and outlives the world. Without this reset it would still be
  // English from the choice above, and the check below could pass without the store being read.
  RefLanguage::curLang = SystemLanguage::ChineseSimplified;
  Boot(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::English) << "the stored choice, not the device";
  EXPECT_EQ(TextAt("MenuCanvas/TopBar/PrivacyButton"), "Privacy");
  OpenPanel();
  EXPECT_FALSE(musicSwitch().isOn());
  EXPECT_FALSE(soundSwitch().isOn());
  EXPECT_TRUE(Vok_AudioManager::musiceOff());
  EXPECT_EQ(row<UI_SettingsChoiceRow>().shownChoice(), static_cast<int>(LanguageChoice::English));
  // The slider counts steps, so the stored 1.5 has to turn back into (1.5 - 0.5) / 0.1 = 10.
  EXPECT_FLOAT_EQ(sensitivity().value(), 10);
  EXPECT_EQ(row<UI_SettingsSliderRow>().valueText->text(), "1.5×");
}

TEST_F(SettingsPanelTest, APickedLanguageRelabelsEveryVisibleTextAtOnceBothWays) {
  Boot();
  // Brings the store page up before the panel covers it, which leaves the level list as a page
  // that is not showing.
  world->FindFirst<UI_ButtonTabGroup>()->ShowUI(UIType::Store);
  OpenPanel();
  struct Label {
    const char* path;
    const char* english;
    const char* chinese;
  };
  const Label labels[] = {
      {"MenuCanvas/TopBar/PrivacyButton", "Privacy", "隐私"},
      {"MenuCanvas/TopBar/QuitButton", "Quit", "退出"},
      {"MenuCanvas/TabBar/TabStore/Name", "Store", "商店"},
      {"MenuCanvas/Pages/StorePage/Title", "Store", "商店"},
      {"MenuCanvas/Pages/StorePage/Video/Name", "Watch a video", "观看视频"},
      {"MenuCanvas/SettingsPanel/Window/Title", "Settings", "设置"},
      {"MenuCanvas/SettingsPanel/Window/Scroll/Rows/LanguageRow/FollowDevice", "Follow device", "跟随系统"},
      {"MenuCanvas/SettingsPanel/Window/Scroll/Rows/SensitivityRow/Label", "Aim sensitivity", "瞄准灵敏度"},
      {"MenuCanvas/SettingsPanel/Window/Scroll/Rows/ReticleColourRow/Label", "Reticle colour", "准星颜色"},
      {"MenuCanvas/SettingsPanel/Window/Scroll/Rows/ReticleThicknessRow/ExtraThick", "Extra thick", "特粗"},
      {"MenuCanvas/SettingsPanel/Window/Scroll/Rows/ReducedMotionRow/Label", "Reduced motion", "减少动态效果"},
      {"MenuCanvas/SettingsPanel/Window/Scroll/Rows/TextSizeRow/Label", "Text size", "文字大小"},
      {"MenuCanvas/SettingsPanel/Window/Scroll/Rows/WhyMissedRow/Label", "Why you missed", "脱靶原因"},
      {"MenuCanvas/SettingsPanel/Window/CloseButton", "Close", "关闭"},
  };
  // Hides the fixture's key-value store of the same name for the rest of this test.
  UI_StoreManagerUI* store = UI_StoreManagerUI::instance();
  ASSERT_TRUE(store);
  // Reads the texts anew on each call. The owned line joins a translated word with a number, so it
  // has to be put together again when the language changes, not just looked up.
  const auto offer = [&] { return store->items()[0]->itemName->text() + "|" + store->items()[0]->ownedText->text(); };
  UI_GameLevelListUI* levels = UI_GameLevelListUI::instance();
  ASSERT_TRUE(levels && levels->levelName);
  const auto levelCaption = [&] { return levels->levelName->text(); };
  for (const Label& label : labels) EXPECT_EQ(TextAt(label.path), label.english) << label.path;
  // Fixes the starting texts. If they were wrong, the comparisons after each change would prove
  // nothing, so the test stops here.
  ASSERT_EQ(offer(), "Clear Wind|Owned: 0");
  ASSERT_EQ(levelCaption(), "Level:1");

  row<UI_SettingsChoiceRow>().Choose(static_cast<int>(LanguageChoice::Chinese));
  for (const Label& label : labels) EXPECT_EQ(TextAt(label.path), label.chinese) << label.path;
  EXPECT_EQ(offer(), "清除风力|拥有：0");
  EXPECT_EQ(levelCaption(), "关卡:1") << "the page under the store is relabelled too";

  // The device was booted in English, so following it leads back to the first set of texts.
  row<UI_SettingsChoiceRow>().Choose(static_cast<int>(LanguageChoice::FollowDevice));
  for (const Label& label : labels) EXPECT_EQ(TextAt(label.path), label.english) << label.path;
  EXPECT_EQ(offer(), "Clear Wind|Owned: 0");
  EXPECT_EQ(levelCaption(), "Level:1");
}

// The list is longer than the window: a finger drags it up to the rows below, and the drag
// chooses nothing on its way.
TEST_F(SettingsPanelTest, AFingerScrollsTheListWithoutChoosingAnything) {
  Boot();
  OpenPanel();
  Step();
  auto* scroll = panel()->gameObject()->GetComponentInChildren<engine::ScrollRect>();
  ASSERT_TRUE(scroll && scroll->content);
  // The position is 1 at the top of the list and 0 at its end.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "opens at the top";
  // From the English button: a drag that starts on a button scrolls the list.
  const auto english = row<UI_SettingsChoiceRow>().options[1]->gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
  // The middle of the button, where a plain tap would choose English. The language check at the
  // end therefore shows that the drag cancelled the press.
  const glm::vec2 start((english[0].x + english[2].x) * 0.5f, (english[0].y + english[2].y) * 0.5f);
  world->input().QueuePointerDown(start);
  Step();
  // Ten moves of 60 pixels, each in its own frame, so the list sees a finger travelling upwards
  // and not a single jump.
  for (int i = 1; i <= 10; ++i) {
    world->input().QueuePointerMove(start + glm::vec2(0, 60.0f * static_cast<float>(i)));
    Step();
  }
  // Lifts the finger where the last move left it, 10 × 60 = 600 pixels above the start. The frames
  // after it give the list time to come to rest.
  world->input().QueuePointerUp(start + glm::vec2(0, 600));
  Frames(30);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.7f) << "the list moved up";
  EXPECT_EQ(PlayerSettings::languageChoice(), LanguageChoice::FollowDevice);
  EXPECT_EQ(PlayerSettings::reticleColour(), ReticleColour::Classic);
  EXPECT_FLOAT_EQ(PlayerSettings::aimSensitivity(), 1.0f);
}

// The accessibility rows: each option is stored by name under its key, the larger text shows at
// once on every label, and everything comes back in a new world on the same store.
TEST_F(SettingsPanelTest, TheAccessibilityRowsStoreTheirChoicesAndLargerTextShowsAtOnce) {
  Boot();
  OpenPanel();
  // Looks a row up by its setting, so the test does not depend on the order of the choice rows. If
  // none matches, the failure is recorded and the first choice row is returned, because the caller
  // needs a valid reference.
  const auto choiceRow = [&](ChoiceSetting setting) -> UI_SettingsChoiceRow& {
    for (auto* r : panel()->gameObject()->GetComponentsInChildren<UI_SettingsChoiceRow>())
      if (r->setting == setting) return *r;
    ADD_FAILURE() << "no row for " << engine::EnumToName(setting);
    return row<UI_SettingsChoiceRow>();
  };
  struct Case {
    ChoiceSetting setting;
    int index;
    std::string_view key;
    const char* stored;
  };
  // None of these picks is index 0, the default, so each one has to change what is stored. The
  // store holds the option's name, not its index.
  const Case cases[] = {
      {ChoiceSetting::ReticleColour, 1, PlayerSettings::kReticleColourKey, "Yellow"},
      {ChoiceSetting::ReticleThickness, 2, PlayerSettings::kReticleThicknessKey, "ExtraThick"},
      {ChoiceSetting::TextSize, 2, PlayerSettings::kTextSizeKey, "Largest"},
  };
  for (const Case& c : cases) {
    UI_SettingsChoiceRow& choice = choiceRow(c.setting);
    EXPECT_EQ(choice.shownChoice(), 0) << "the default first";
    ASSERT_EQ(choice.options.size(), 3u);
    choice.Choose(c.index);
    EXPECT_EQ(store->GetString(c.key, ""), c.stored);
  }
  UI_SettingsSwitchRow* motion = nullptr;
  for (auto* r : panel()->gameObject()->GetComponentsInChildren<UI_SettingsSwitchRow>())
    if (r->setting == SwitchSetting::ReducedMotion) motion = r;
  ASSERT_TRUE(motion && motion->toggle);
  EXPECT_FALSE(motion->toggle->isOn());
  motion->toggle->SetIsOn(true);
  EXPECT_EQ(store->GetInt(PlayerSettings::kReducedMotionKey, 0), 1);
  std::vector<SwitchSetting> switches;
  for (auto* r : panel()->gameObject()->GetComponentsInChildren<UI_SettingsSwitchRow>()) switches.push_back(r->setting);
  // The whole list in the order of the rows. Adding, removing or moving a switch row fails here
  // and needs this list changed with it.
  const std::vector<SwitchSetting> expected = {SwitchSetting::Music,      SwitchSetting::Sound,
                                               SwitchSetting::ReducedMotion, SwitchSetting::ShotReview,
                                               SwitchSetting::WhyMissed,  SwitchSetting::HoldBreath,
                                               SwitchSetting::DailyMissions};
  EXPECT_EQ(switches, expected);

  EXPECT_FLOAT_EQ(world->application().textScale(), 1.3f) << "at once";
  engine::Text* title = world->FindObject("MenuCanvas/SettingsPanel/Window/Title")->GetComponent<engine::Text>();
  ASSERT_TRUE(title);
  // 72 × 1.3 is 93.6, and the laid-out font size is rounded to a whole 94.
  EXPECT_EQ(title->layout().fontSize, 94) << "72 × 1.3";

  // The second boot starts from the store alone. The reticle colour is then read through
  // PlayerSettings and the other two choices from the rebuilt rows, which have to turn the stored
  // names back into index 2.
  world.reset();
  Boot();
  EXPECT_FLOAT_EQ(world->application().textScale(), 1.3f) << "start-up applies the stored size";
  OpenPanel();
  EXPECT_EQ(PlayerSettings::reticleColour(), ReticleColour::Yellow);
  EXPECT_EQ(choiceRow(ChoiceSetting::ReticleThickness).shownChoice(), 2);
  EXPECT_EQ(choiceRow(ChoiceSetting::TextSize).shownChoice(), 2);
  EXPECT_TRUE(PlayerSettings::reducedMotion());
}

}  // namespace
}  // namespace game
