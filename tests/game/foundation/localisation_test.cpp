/*
 * Exercises two ways of choosing text by language. RefLanguage looks a key up in one shared table
 * and uses the key itself when there is no translation, while Vok_MultiLanguage carries its own
 * list of entries and picks one by the chosen or the device language. Both keep their current
 * language in process-wide state, so the tests that change it must put it back or later tests
 * would start from a different language. Changes are announced through the Send bus for the first
 * and through an engine event for the second.
 */
#include "game/foundation/ref_language.h"
#include "game/foundation/send.h"
#include "game/foundation/vok_multi_language.h"

#include "language_table_scope.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using engine::SystemLanguage;

// Loads rows into the language table and restores the table and language afterwards.
class RefLanguageTest : public ::testing::Test {
 protected:
  // Holds the messages of the running test, so that tests can tell a silent fallback from a logged
  // one.
  engine::LogCapture log;
  // The text has a comment line, a header line and then tab-separated rows. In the third row \\n
  // puts a backslash and the letter n into the cell, whereas a plain \n ends a row.
  testing::LanguageTableScope table{
      "comment\nKey\tCN\nStart\t开始\nEmpty\t\nTwo lines\t第一行\\n第二行\nScore {0} of {1}\t{1}中的{0}分\n"};
};

TEST_F(RefLanguageTest, PicksTheColumnByLanguage) {
  struct Case {
    SystemLanguage language;
    const char* expected;
  };
  // Chinese and ChineseSimplified read the CN column. ChineseTraditional does not, and gets the
  // key back just as English and French do.
  const Case cases[] = {{SystemLanguage::English, "Start"},
                        {SystemLanguage::ChineseSimplified, "开始"},
                        {SystemLanguage::Chinese, "开始"},
                        {SystemLanguage::ChineseTraditional, "Start"},
                        {SystemLanguage::French, "Start"}};
  for (const auto& c : cases) {
    // Assigning the field changes the language without going through SetCurLang, the call that
    // sends LangChange.
    RefLanguage::curLang = c.language;
    EXPECT_EQ(RefLanguage::GetValue("Start"), c.expected) << engine::EnumToName(c.language);
  }
}

TEST_F(RefLanguageTest, MissingKeysAndEmptyCells) {
  RefLanguage::curLang = SystemLanguage::ChineseSimplified;
  EXPECT_EQ(RefLanguage::GetValue("Nowhere"), "Nowhere");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "error RefLanguage key:Nowhere"));
  // Clearing here makes the final count cover just the next two lookups: an empty cell and an
  // empty key both return the key without a message, unlike an unknown key.
  log.Clear();
  EXPECT_EQ(RefLanguage::GetValue("Empty"), "Empty");
  EXPECT_EQ(RefLanguage::GetValue(""), "");
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(RefLanguageTest, BackslashNBecomesALineBreak) {
  RefLanguage::curLang = SystemLanguage::Chinese;
  EXPECT_EQ(RefLanguage::GetValue("Two lines"), "第一行\n第二行");
}

TEST_F(RefLanguageTest, GetValueParamFormatsTheTranslation) {
  EXPECT_EQ(RefLanguage::GetValueParam("Score {0} of {1}", 5, 10), "Score 5 of 10");
  RefLanguage::curLang = SystemLanguage::ChineseSimplified;
  // Arguments are placed by number, so a translation may reorder them: with 5 and 10, "{1}中的{0}分"
  // puts 10 first.
  EXPECT_EQ(RefLanguage::GetValueParam("Score {0} of {1}", 5, 10), "10中的5分");
  // The key is not in the table, so the key itself becomes the format. Its open brace makes
  // formatting fail, and the text comes back unformatted with an error logged.
  EXPECT_EQ(RefLanguage::GetValueParam("broken {", 1), "broken {");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RefLanguage format of broken { failed"));
}

TEST_F(RefLanguageTest, SettingTheLanguageSendsLangChange) {
  std::vector<SystemLanguage> seen;
  // The payload must hold exactly a SystemLanguage, since std::any_cast throws on another type.
  BroadcastCallBack callback([&](const SendObjects& objs) { seen.push_back(std::any_cast<SystemLanguage>(objs.at(0))); });
  Send::RegisterMsg(SendType::LangChange, callback);
  RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
  // The callback captures the local vector by reference and Send is shared by the whole process,
  // so it has to be removed before the test returns.
  Send::UnregisterMsg(SendType::LangChange, callback);
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::ChineseSimplified);
  EXPECT_THAT(seen, ::testing::ElementsAre(SystemLanguage::ChineseSimplified));
}

// ---- the per-item library

Vok_MultiLanguage Entries(std::initializer_list<SystemLanguage> languages) {
  Vok_MultiLanguage multi;
  for (SystemLanguage l : languages) multi.languages.emplace_back(l, std::string(engine::EnumToName(l)), 40);
  return multi;
}

TEST(VokMultiLanguage, GetLanguageMatchesChineseVariantsAndFallsBack) {
  auto chinese = Entries({SystemLanguage::English, SystemLanguage::Chinese}).GetLanguage(SystemLanguage::ChineseSimplified);
  ASSERT_TRUE(chinese);
  EXPECT_EQ(chinese->languageText, "Chinese");
  // No entry matches any form of Chinese here, so the English one is returned. An empty list has
  // nothing to fall back on and gives no entry, which ToString turns into empty text.
  auto fallback = Entries({SystemLanguage::English, SystemLanguage::French}).GetLanguage(SystemLanguage::ChineseSimplified);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->languageText, "English");
  EXPECT_FALSE(Entries({}).GetLanguage(SystemLanguage::English));
  EXPECT_EQ(Entries({}).ToString(), "");
}

TEST(VokMultiLanguage, FollowsTheDeviceLanguage) {
  engine::World world;
  world.application().SetSystemLanguage(SystemLanguage::ChineseSimplified);
  // The device language decides the result only in automatic mode, so the rest of the test would
  // mean nothing if this did not hold.
  ASSERT_TRUE(Vok_MultiLanguage::autoLanguage());
  EXPECT_TRUE(Vok_MultiLanguage::isChineseLanguage());
  EXPECT_EQ(Entries({SystemLanguage::English, SystemLanguage::Chinese}).ToString(), "Chinese");
  world.application().SetSystemLanguage(SystemLanguage::German);
  EXPECT_FALSE(Vok_MultiLanguage::isChineseLanguage());
  EXPECT_EQ(Entries({SystemLanguage::English, SystemLanguage::Chinese}).ToString(), "English");
}

TEST(VokMultiLanguage, SameLanguages) {
  EXPECT_TRUE(Vok_MultiLanguage::SameLanguages(SystemLanguage::Chinese, SystemLanguage::ChineseSimplified));
  // Plain Chinese counts as Simplified but not as Traditional. The string overload below applies
  // the same matching to language names.
  EXPECT_FALSE(Vok_MultiLanguage::SameLanguages(SystemLanguage::Chinese, SystemLanguage::ChineseTraditional));
  EXPECT_TRUE(Vok_MultiLanguage::SameLanguages("ChineseSimplified", "Chinese"));
  EXPECT_TRUE(Vok_MultiLanguage::SameLanguages("English", "English"));
  EXPECT_FALSE(Vok_MultiLanguage::SameLanguages("English", "French"));
}

TEST(VokMultiLanguage, SwitchesRaiseTheChangeEvent) {
  engine::World world;
  world.application().SetSystemLanguage(SystemLanguage::Japanese);
  std::vector<SystemLanguage> seen;
  engine::ScopedConnection connection =
      Vok_MultiLanguage::onSystemLanguageChange.Connect([&](SystemLanguage l) { seen.push_back(l); });
  // Choosing a language by hand also turns automatic mode off. Turning it on again reports the
  // device language, which is why the event delivers French and then Japanese.
  Vok_MultiLanguage::SetSystemLanguage(SystemLanguage::French);
  EXPECT_FALSE(Vok_MultiLanguage::autoLanguage());
  EXPECT_EQ(Entries({SystemLanguage::English, SystemLanguage::French}).ToString(), "French");
  Vok_MultiLanguage::AutoLanguage(true);
  EXPECT_TRUE(Vok_MultiLanguage::autoLanguage());
  EXPECT_THAT(seen, ::testing::ElementsAre(SystemLanguage::French, SystemLanguage::Japanese));

  connection.Disconnect();
  // With nobody listening, switching on falls back to the stored choice and switches off again.
  Vok_MultiLanguage::AutoLanguage(true);
  EXPECT_FALSE(Vok_MultiLanguage::autoLanguage());
  // French is the choice made by hand earlier; it was kept while automatic mode was on.
  EXPECT_EQ(Vok_MultiLanguage::showValue(), SystemLanguage::French);
  // Leave the process-wide settings as the game has them.
  engine::ScopedConnection restore = Vok_MultiLanguage::onSystemLanguageChange.Connect([](SystemLanguage) {});
  // The empty handler connected just above counts as a listener, so automatic mode stays on this
  // time.
  Vok_MultiLanguage::AutoLanguage(true);
  EXPECT_TRUE(Vok_MultiLanguage::autoLanguage());
}

TEST(VokMultiLanguagePool, LooksUpByKeyAndIndex) {
  Vok_MultiLanguagePool pool;
  pool.m_languageDatas.push_back({"title", Entries({SystemLanguage::English})});
  pool.m_languageDatas.push_back({"body", Entries({SystemLanguage::French})});
  EXPECT_THAT(pool.keys(), ::testing::ElementsAre("title", "body"));
  EXPECT_EQ(pool.GetKeyID("body"), 1);
  EXPECT_EQ(pool.GetKeyID("none"), -1);
  EXPECT_EQ(pool.GetKey(0), "title");
  // Index 2 equals the number of entries and is already out of range. Bad indexes give an empty
  // key or a null pointer instead of failing.
  EXPECT_EQ(pool.GetKey(2), "");
  EXPECT_EQ(pool.GetKey(-1), "");
  ASSERT_NE(pool.GetLanguage("body"), nullptr);
  EXPECT_EQ(pool.GetLanguage("body")->languages.front().systemLanguage, SystemLanguage::French);
  // This compares addresses, so the index and the key must lead to the same stored entry and not
  // to two equal copies.
  EXPECT_EQ(pool.GetLanguage(1), pool.GetLanguage("body"));
  EXPECT_EQ(pool.GetLanguage(2), nullptr);
  EXPECT_EQ(pool.GetLanguage("none"), nullptr);
}

}  // namespace
}  // namespace game
