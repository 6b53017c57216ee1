// The shipped language table: it parses cleanly, holds every screen text the game shows, and
// the shipped font can draw every Chinese character in it.
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/text/font.h"
#include "engine/text/register.h"
#include "game/foundation/d2_table_mgr.h"
#include "game/foundation/ref_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace game {
namespace {

// Every English screen text the code and the scenes show; each must have a row.
const char* const kScreenTexts[] = {
    "Wind",
    "Level",
    "Me",
    "Your Round",
    "'s Round",
    "YOU WIN!",
    "YOU LOSE!",
    "LEVEL THE SCORE",
    "GUNS",
    "RED DOTS",
    "BULLETS",
    "Choose a Gun to play the game.",
    "Choose a RedDot to play the game.",
    "Choose a Bullet to play the game.",
    "Choose",
    "Eauipped",
    "Lock",
    "Bullet",
    "Lack of Coins!",
    "Purchase success!",
};

class LanguageTable : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    engine::Resources::ClearCache();
    asset = engine::Resources::Load<engine::TextAsset>("refdata/language");
    ASSERT_NE(asset, nullptr);
    engine::LogCapture log;
    table = D2TableMgr::LoadTable(asset, 2, 3);
    D2TableMgr::LoadByTable(records, table);
    for (const auto& entry : log.Entries())
      if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << "while loading: " << entry.text;
  }

  std::shared_ptr<engine::TextAsset> asset;
  TableInfo table;
  std::map<std::string, RefLanguage, std::less<>> records;
};

TEST_F(LanguageTable, EveryScreenTextHasAChineseRow) {
  EXPECT_EQ(records.size(), table.size());
  for (const char* text : kScreenTexts) {
    auto found = records.find(text);
    ASSERT_NE(found, records.end()) << "no row for \"" << text << "\"";
    EXPECT_EQ(found->second.Key, text);
    EXPECT_FALSE(found->second.CN.empty()) << text;
    EXPECT_NE(found->second.CN, text) << "untranslated: " << text;
  }
}

TEST_F(LanguageTable, ShippedFontCoversTheChineseColumn) {
  engine::RegisterTextAssets();
  auto font = engine::Font::Default();
  ASSERT_NE(font, nullptr) << "the build copies the font into " << LONGSHOT_BUILT_ASSETS << "/Fonts";
  for (const auto& [key, record] : records) {
    const std::u32string missing = font->MissingGlyphs(record.CN + record.Key);
    EXPECT_TRUE(missing.empty()) << "row \"" << key << "\" has " << missing.size() << " character(s) the font lacks";
  }
}

}  // namespace
}  // namespace game
