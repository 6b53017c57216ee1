// Localised labels: the localising setter, LangProxy retranslation, the per-item language label,
// and Util's colour and listener helpers on the engine's UI types.
#include "game/foundation/lang_proxy.h"
#include "game/foundation/ref_language.h"
#include "game/foundation/util.h"
#include "game/foundation/vok_multi_language_text.h"

#include "engine/scene/world.h"
#include "engine/ui/effects.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"
#include "engine/ui/text.h"
#include "game/foundation/register.h"
#include "language_table_scope.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::SystemLanguage;

// Shares a world and a small language table between the label tests. Tests assign curLang directly
// where no existing proxy has to react, and call SetCurLang where subscribed proxies must be told,
// or must no longer be reached.
class LabelTest : public ::testing::Test {
 protected:
  // A label object; the proxy (if any) is added after the text is set, as scene data would be.
  engine::Text* Label(const std::string& text) {
    engine::SceneObject* o = world.CreateObject("label");
    auto* label = o->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }

  engine::World world;
  // Tab-separated rows map the keys Level and Start to their CN text. There is no English column,
  // so in English a label shows the key itself. Members are destroyed in reverse order, so the
  // table scope ends before the world does.
  testing::LanguageTableScope table{"c\nKey\tCN\nLevel\t关卡\nStart\t开始\n"};
};

TEST_F(LabelTest, LocalisingSetterReplacesEveryOccurrence) {
  RefLanguage::curLang = SystemLanguage::ChineseSimplified;
  struct Case {
    const char* authored;
    const char* key;
    const char* expected;
  };
  // The key is replaced wherever it occurs and the rest of the text stays, so "Level:3" keeps its
  // ":3". The empty key needs its own case, because a plain search for an empty string matches at
  // every position.
  const Case cases[] = {
      {"Level", "Level", "关卡"},
      {"Level:3", "Level", "关卡:3"},
      {"Level Level", "Level", "关卡 关卡"},
      {"Stage", "Level", "Stage"},  // the key is not in the text: unchanged
      {"Level", "", "Level"},
  };
  for (const auto& c : cases) {
    engine::Text* label = Label(c.authored);
    Util::SetText(label, c.key);
    EXPECT_EQ(label->text(), c.expected) << c.authored << " / " << c.key;
  }
  // SetText has overloads for several label and value types, so the null pointer needs a type to
  // select one.
  Util::SetText(static_cast<engine::Text*>(nullptr), "Level");
}

TEST_F(LabelTest, NumberAndDateSetters) {
  engine::Text* label = Label("");
  Util::SetText(label, 2.5f);
  EXPECT_EQ(label->text(), "2.5");
  // A whole number prints without a decimal part, and the date below prints month and day without
  // leading zeros.
  Util::SetText(label, 3.0f);
  EXPECT_EQ(label->text(), "3");
  engine::LocalDateTime date;
  date.year = 2024;
  date.month = 5;
  date.day = 7;
  Util::SetText(label, date);
  EXPECT_EQ(label->text(), "2024-5-7");
}

TEST_F(LabelTest, LangProxyRetranslatesOnLangChange) {
  engine::Text* keyed = Label("Level 3");
  auto* keyedProxy = keyed->gameObject()->AddComponent<LangProxy>();
  ASSERT_EQ(keyedProxy->langKey, "Level 3");  // created before its key was set: the text is the key
  // With a key set, the translated part shrinks to "Level" and the " 3" is carried over. The full
  // text "Level 3" is not a row in the table.
  keyedProxy->key = "Level";

  engine::Text* plain = Label("Start");
  plain->gameObject()->AddComponent<LangProxy>();
  EXPECT_EQ(plain->text(), "Start");

  RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(keyed->text(), "关卡 3");
  // The language change moved langKey from the whole text it took at creation to the key that was
  // set later.
  EXPECT_EQ(keyedProxy->langKey, "Level");
  EXPECT_EQ(plain->text(), "开始");

  // Back to English and forth again: each label keeps its key, not its translated text.
  engine::LogCapture log;
  // Both labels show Chinese at this point, so the English text can come back only from what the
  // proxies remembered.
  RefLanguage::SetCurLang(SystemLanguage::English);
  EXPECT_EQ(plain->text(), "Start");
  EXPECT_EQ(keyed->text(), "Level 3");
  EXPECT_FALSE(log.Contains("error RefLanguage key:"));
  // Chinese and ChineseSimplified both lead to the CN column.
  RefLanguage::SetCurLang(SystemLanguage::Chinese);
  EXPECT_EQ(plain->text(), "开始");
  EXPECT_EQ(keyed->text(), "关卡 3");
}

TEST_F(LabelTest, LangProxyTakesALabelRewrittenByCodeAsItsNewKey) {
  engine::Text* label = Label("Start");
  label->gameObject()->AddComponent<LangProxy>();
  // The proxy took "Start" as its key when it was created. Since the text has changed since then,
  // the next language change must translate "Level" rather than bring the old label back.
  label->SetText("Level");  // a screen shows something else on the same label
  RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(label->text(), "关卡");
  RefLanguage::SetCurLang(SystemLanguage::English);
  EXPECT_EQ(label->text(), "Level");
}

TEST_F(LabelTest, LangProxyWithAKeyTranslatesWhenCreated) {
  RefLanguage::curLang = SystemLanguage::Chinese;
  engine::SceneObject* o = world.CreateObject("inactive");
  // Deactivating the object first delays the proxy's creation until the key is in place. On an
  // active object the proxy would be created inside AddComponent, while its key was still empty.
  o->SetActive(false);
  auto* label = o->AddComponent<engine::Text>();
  label->SetText("Level 9");
  o->AddComponent<LangProxy>()->key = "Level";
  o->SetActive(true);  // created now, with its key set
  // No language change is sent in this test, so the translation comes from the proxy's creation
  // alone.
  EXPECT_EQ(label->text(), "关卡 9");
}

TEST_F(LabelTest, DestroyedProxyUnsubscribes) {
  engine::Text* label = Label("Start");
  label->gameObject()->AddComponent<LangProxy>();
  // The broadcast table belongs to a process-wide singleton, so the test compares against the
  // count it found instead of expecting an empty list.
  const std::size_t subscribed = Send::Instance().broadcastTable[SendType::LangChange].size();
  world.Destroy(label->gameObject());
  world.Step(0.016f);
  EXPECT_EQ(Send::Instance().broadcastTable[SendType::LangChange].size(), subscribed - 1);
  RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);  // nothing left to call
}

TEST_F(LabelTest, ColourSettersKeepTheOtherChannels) {
  auto* image = world.CreateObject("image")->AddComponent<engine::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  // The alpha of 1 passed here is ignored: the image keeps its own 0.5. SetAlpha is the mirror
  // case and leaves red, green and blue alone.
  Util::SetRGB(image, {1, 0, 0, 1});
  EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 0.5f}));
  Util::SetAlpha(image, 0.25f);
  EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 0.25f}));

  engine::Text* label = Label("x");
  Util::SetAlpha(label, 0.0f);
  // Colouring a fully transparent label must not make it visible again.
  Util::SetRGB(label, {0, 1, 0, 1});
  EXPECT_EQ(label->color(), (engine::Color{0, 1, 0, 0}));

  auto* raw = world.CreateObject("raw")->AddComponent<engine::RawImage>();
  Util::SetAlpha(raw, 0.5f);
  // A new RawImage is opaque white, which is where the three untouched channels come from.
  EXPECT_EQ(raw->color(), (engine::Color{1, 1, 1, 0.5f}));

  auto* outline = label->gameObject()->AddComponent<engine::Outline>();
  outline->effectColor = {0, 0, 0, 0.3f};
  // An outline keeps its colour in effectColor instead of a color() accessor, so it needs separate
  // handling, with the same rule for alpha.
  Util::SetRGB(outline, {1, 1, 0, 1});
  EXPECT_EQ(outline->effectColor, (engine::Color{1, 1, 0, 0.3f}));

  Util::SetAlpha(static_cast<engine::Image*>(nullptr), 1);
  Util::SetRGB(static_cast<engine::Outline*>(nullptr), {});
}

// Counts calls per handler, so a test can tell which of two listeners on the same component ran.
struct Clicks : engine::Component {
  LONGSHOT_COMPONENT(Clicks)
  int a = 0, b = 0;
  void A(engine::PointerEventData&) { ++a; }
  void B(engine::PointerEventData&) { ++b; }
};

TEST_F(LabelTest, ListenersShareOneEntryPerEventType) {
  engine::SceneObject* o = world.CreateObject("button");
  auto* trigger = o->AddComponent<engine::EventTrigger>();
  auto* clicks = o->AddComponent<Clicks>();
  Util::AddListener(trigger, engine::PointerEventType::PointerClick, clicks, &Clicks::A);
  Util::AddListener(trigger, engine::PointerEventType::PointerClick, clicks, &Clicks::B);
  Util::AddListener(trigger, engine::PointerEventType::PointerDown, clicks, &Clicks::A);
  // Three registrations give two entries: both click handlers sit in the first and the PointerDown
  // handler has its own.
  ASSERT_EQ(trigger->entries().size(), 2u);
  EXPECT_EQ(trigger->entries()[0].eventID, engine::PointerEventType::PointerClick);
  EXPECT_EQ(trigger->entries()[0].callback.size(), 2u);

  engine::PointerEventData data;
  trigger->OnPointerClick(data);
  EXPECT_EQ(clicks->a, 1);
  EXPECT_EQ(clicks->b, 1);

  // Removal matches event type, object and method together. A stays registered for PointerDown,
  // and B stays registered for the click.
  Util::RemoveListener(trigger, engine::PointerEventType::PointerClick, clicks, &Clicks::A);
  trigger->OnPointerClick(data);
  trigger->OnPointerDown(data);
  // A ran once for the first click and once for PointerDown, while B ran for both clicks.
  EXPECT_EQ(clicks->a, 2);  // only through PointerDown
  EXPECT_EQ(clicks->b, 2);
}

// ---- the per-item language label

Vok_MultiLanguage Set(std::initializer_list<std::pair<SystemLanguage, const char*>> entries, int size = 40) {
  Vok_MultiLanguage multi;
  // All entries of one set share the same font size, 40 unless the caller passes another.
  for (const auto& [language, text] : entries) multi.languages.emplace_back(language, text, size);
  return multi;
}

TEST_F(LabelTest, SetLanguageWithoutAFontSizeChangesOnlyTheText) {
  engine::Text* label = Label("old");
  label->SetFontSize(30);
  // A size of 0 means that the label keeps the font size it has, here 30.
  Vok_Language entry(SystemLanguage::English, "new", 0);
  Vok_MultiLanguageTools::SetLanguage(label, &entry);
  EXPECT_EQ(label->text(), "new");
  EXPECT_EQ(label->fontSize(), 30);
  Vok_Language sized(SystemLanguage::English, "big", 72);
  Vok_MultiLanguageTools::SetLanguage(label, &sized);
  EXPECT_EQ(label->fontSize(), 72);
  // A null entry is what a failed lookup hands over; text and size must both survive it.
  Vok_MultiLanguageTools::SetLanguage(label, nullptr);
  EXPECT_EQ(label->text(), "big");
}

TEST_F(LabelTest, MultiLanguageTextFollowsTheDeviceLanguage) {
  // This has to be set before the step, because Start picks the entry. The device reports
  // ChineseSimplified while the set holds an entry for Chinese, and that entry must still be
  // chosen.
  world.application().SetSystemLanguage(SystemLanguage::ChineseSimplified);
  engine::Text* label = Label("");
  auto* custom = label->gameObject()->AddComponent<Vok_MultiLanguageText>();
  custom->multiLanguage = Set({{SystemLanguage::English, "Hello"}, {SystemLanguage::Chinese, "你好"}});
  world.Step(0.016f);  // Start shows it
  EXPECT_EQ(label->text(), "你好");

  world.application().SetSystemLanguage(SystemLanguage::English);
  // The event is raised by hand after the device language is changed, so the label has both the
  // new value and the signal to read it.
  Vok_MultiLanguage::onSystemLanguageChange(SystemLanguage::English);
  EXPECT_EQ(label->text(), "Hello");

  custom->SetEnabled(false);  // no longer listening
  world.application().SetSystemLanguage(SystemLanguage::Chinese);
  // The event still fires, and a Chinese entry exists, so the unchanged "Hello" shows that
  // disabling the component ended its subscription.
  Vok_MultiLanguage::onSystemLanguageChange(SystemLanguage::Chinese);
  EXPECT_EQ(label->text(), "Hello");
}

TEST_F(LabelTest, MultiLanguageTextFromAPoolByKeyThenIndex) {
  auto* pool = world.CreateObject("pool")->AddComponent<Vok_MultiLanguagePool>();
  pool->m_languageDatas.push_back({"first", Set({{SystemLanguage::English, "One"}})});
  pool->m_languageDatas.push_back({"second", Set({{SystemLanguage::English, "Two"}})});

  engine::Text* label = Label("");
  auto* text = label->gameObject()->AddComponent<Vok_MultiLanguageText>();
  // Switches the component from its own texts to the shared pool. The key is tried first, and
  // m_languageID serves as an index into the pool when the key is not found.
  text->settingType = Vok_LanguageSettingType::LanguagePool;
  text->m_languagePool = pool;
  text->m_languageKey = "second";
  // Called directly, since no world step runs in this test and Start has therefore not shown
  // anything.
  text->ShowLanguage();
  EXPECT_EQ(label->text(), "Two");

  text->m_languageKey = "unknown";
  // The key fails, so index 0 selects the entry "first", which reads "One".
  text->m_languageID = 0;
  text->ShowLanguage();
  EXPECT_EQ(label->text(), "One");

  // The pool holds two entries, so 5 is past the end.
  text->m_languageID = 5;  // nothing found: left as it is
  text->ShowLanguage();
  EXPECT_EQ(label->text(), "One");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(LabelTest, ComponentsLoadFromSceneData) {
  // Both registrations must come before the load, because the scene data names its component types
  // as strings.
  engine::RegisterUiComponents();
  RegisterFoundationComponents();
  // The two languages differ on purpose of the check: LangProxy follows curLang and the per-item
  // label follows the device. Mixing them up would swap the languages of the two results.
  RefLanguage::curLang = SystemLanguage::ChineseSimplified;
  world.application().SetSystemLanguage(SystemLanguage::English);
  // The greeting refers to the pool through its "id". Its Chinese entry comes first and has size
  // 0, so wrongly taking the first entry would fail on both the text and the size of 50.
  const std::string scene = R"({ "objects": [
    { "name": "title", "components": [
        { "type": "Text", "fields": { "text": "Level 2" } },
        { "type": "LangProxy", "fields": { "key": "Level" } } ] },
    { "name": "pool", "components": [
        { "type": "Vok_MultiLanguagePool", "id": "pool", "fields": { "m_languageDatas": [
            { "m_key": "hi", "m_language": { "languages": [
                { "systemLanguage": "Chinese", "languageText": "你好", "fontSize": 0 },
                { "systemLanguage": "English", "languageText": "Hi", "fontSize": 50 } ] } } ] } } ] },
    { "name": "greeting", "components": [
        { "type": "Text", "fields": { "text": "" } },
        { "type": "Vok_MultiLanguageText", "fields": {
            "settingType": "LanguagePool", "m_languagePool": "pool", "m_languageKey": "hi" } } ] }
  ] })";
  ASSERT_TRUE(world.LoadSceneFromJson("Labels", scene, "Labels.json"));
  world.Step(0.016f);
  EXPECT_EQ(world.FindObject("title")->GetComponent<engine::Text>()->text(), "关卡 2");
  auto* greeting = world.FindObject("greeting")->GetComponent<engine::Text>();
  EXPECT_EQ(greeting->text(), "Hi");
  EXPECT_EQ(greeting->fontSize(), 50);
}

}  // namespace
}  // namespace game
