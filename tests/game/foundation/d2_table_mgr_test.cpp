/*
 * Pins down how D2TableMgr turns tab-separated text into a TableInfo and then into typed records.
 * The first tests go through LoadTableByText, mostly by way of Parse, and look at the raw rows and
 * the logged errors. The later ones hand such a table to LoadByTable, which fills a map of
 * RefThing records keyed by string, integer or enumeration. The two levels settle equal keys in
 * opposite ways: the text level keeps the first row, the typed level the last. Where messages are
 * checked, the LogCapture is created before the load it watches.
 */
#include "game/foundation/d2_table_mgr.h"

#include "engine/core/log.h"
#include "game/foundation/ref_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Keys come back in the table's own iteration order, which follows the text, so comparisons also
// check row order.
std::vector<std::string> Keys(const TableInfo& table) {
  std::vector<std::string> keys;
  for (const auto& [key, row] : table) keys.push_back(key);
  return keys;
}

// The numbers are the line of the field names and the first row line, both counted from 1.
TableInfo Parse(const std::string& text) { return D2TableMgr::LoadTableByText("t", text, 2, 3); }

TEST(D2TableMgr, ReadsCommentFieldLineAndRows) {
  TableInfo table = Parse("comment\nKey\tCN\na\tb\n");
  ASSERT_EQ(table.size(), 1u);
  const TableRow* row = table.Find("a");
  ASSERT_NE(row, nullptr);
  // A row iterates by field name, not by column, so CN precedes Key although Key is the first
  // column.
  EXPECT_THAT(*row, ElementsAre(Pair("CN", "b"), Pair("Key", "a")));
}

struct LineCase {
  const char* name;
  std::string text;
  std::vector<std::string> keys;
  bool fieldLineError;
};

TEST(D2TableMgr, LineCounting) {
  const LineCase cases[] = {
      {"LF", "c\nKey\tCN\na\tb\nc\td", {"a", "c"}, false},
      {"CR LF", "c\r\nKey\tCN\r\na\tb\r\nc\td\r\n", {"a", "c"}, false},
      // An LF blank line is no line at all.
      {"LF blank after comment", "c\n\nKey\tCN\na\tb\n", {"a"}, false},
      {"LF runs of line feeds", "\n\nc\n\n\nKey\tCN\n\n\na\tb\n\n", {"a"}, false},
      // A CR LF blank line keeps its number: the names slide to line 3 and come too late.
      {"CR LF blank after comment", "c\r\n\r\nKey\tCN\r\na\tb\r\n", {}, true},
      // White space only, inside the rows: counted but skipped.
      {"CR LF blank between rows", "c\r\nKey\tCN\r\na\tb\r\n\r\nc\td\r\n", {"a", "c"}, false},
      {"no final line end", "c\nKey\tCN\na\tb", {"a"}, false},
      {"empty text", "", {}, false},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    TableInfo table = Parse(c.text);
    EXPECT_EQ(Keys(table), c.keys) << c.name;
    // Compared with the flag rather than just expected, so the cases without an error also prove
    // that the message stays away.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: t"),
              c.fieldLineError)
        << c.name;
  }
}

TEST(D2TableMgr, NoFieldLineCutsTheTableOff) {
  engine::LogCapture log;
  // Line 2 is the first row here: nothing before it named the fields.
  TableInfo table = D2TableMgr::LoadTableByText("late", "c\na\tb\nKey\tCN\nx\ty\n", 3, 2);
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("ParseTable fieldCnt null(fieldLine: 3), name: late"));
}

TEST(D2TableMgr, CellsTrimmedAndMatchedByPosition) {
  TableInfo table = Parse("c\n Key \t CN\tNote\n  a \t b c \r\nshort\tx\nwide\t1\t2\t3\t4\n\tempty first\n");
  // The last row starts with a tab, so its first cell is empty and it is stored under the empty
  // key.
  ASSERT_THAT(Keys(table), ElementsAre("  a ", "short", "wide", ""));
  EXPECT_EQ(table.Find("  a ")->at("Key"), "a");  // the row key keeps its spaces, the value does not
  EXPECT_EQ(table.Find("  a ")->at("CN"), "b c");
  EXPECT_EQ(table.Find("  a ")->at("Note"), "");
  EXPECT_EQ(table.Find("short")->at("Note"), "");  // fewer cells: the rest are empty
  // The cells of "wide" fall to Key=wide, CN=1, Note=2; the 3 and 4 have no field name to go to.
  EXPECT_EQ(table.Find("wide")->at("Note"), "2");  // extra cells are ignored
  EXPECT_EQ(table.Find("wide")->size(), 3u);
  EXPECT_EQ(table.Find("")->at("CN"), "empty first");
}

TEST(D2TableMgr, LaterColumnOfASharedNameWins) {
  TableInfo table = Parse("c\nKey\tCN\tCN\na\tfirst\tsecond\n");
  EXPECT_EQ(table.Find("a")->at("CN"), "second");
}

TEST(D2TableMgr, SingleCellRows) {
  engine::LogCapture log;
  // With two fields, a line of one cell counts as an empty row: it is reported and skipped, and
  // reading goes on with "a".
  TableInfo two = D2TableMgr::LoadTableByText("two", "c\nKey\tCN\nalone\na\tb\n", 2, 3);
  EXPECT_THAT(Keys(two), ElementsAre("a"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "这是一个空行,表:two , 行:3"));

  log.Clear();
  // With a single field the same kind of line is a complete row, so nothing is reported.
  TableInfo one = D2TableMgr::LoadTableByText("one", "c\nKey\nalone\nnext\n", 2, 3);
  EXPECT_THAT(Keys(one), ElementsAre("alone", "next"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(D2TableMgr, DuplicateRowKeyKeepsTheFirst) {
  engine::LogCapture log;
  TableInfo table = D2TableMgr::LoadTableByText("dup", "c\nKey\tCN\na\tfirst\nb\tx\na\tsecond\n", 2, 3);
  EXPECT_THAT(Keys(table), ElementsAre("a", "b"));
  EXPECT_EQ(table.Find("a")->at("CN"), "first");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  // Comment, names, a, b, then the second a: the number reported is the line in the text, 5, not
  // the index of the row.
  EXPECT_TRUE(log.Contains(" dup : 键:a , 行:5"));
}

TEST(D2TableMgr, MissingResourceGivesAnEmptyTableQuietly) {
  engine::LogCapture log;
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(D2TableMgr, ShortNameDropsThePrefix) {
  // The rest of the name is lowercased as well as losing "Ref"; a bare "Ref" leaves nothing.
  EXPECT_EQ(D2TableMgr::ShortName("RefLanguage"), "language");
  EXPECT_EQ(D2TableMgr::ShortName("Ref"), "");
}

// ---- typed level

enum class Kind { None, Gun, Bullet };

}  // namespace
}  // namespace game

// The macro stands at global scope and names the type as game::Kind, which is why the namespaces
// close above and reopen below. These names are what the enumeration keys are matched against.
LONGSHOT_ENUM_NAMES(game::Kind, {game::Kind::None, "None"}, {game::Kind::Gun, "Gun"},
                    {game::Kind::Bullet, "Bullet"});

namespace game {
namespace {

// The smallest typed record: GetFirstKeyName tells LoadByTable which field supplies the map key,
// and LoadByLine copies the one other field.
struct RefThing : RefBase {
  REF_RECORD(RefThing)
  std::string GetFirstKeyName() const override { return "Key"; }
  // GetString is passed no row and relies on what RefBase holds, so the base call stays ahead of
  // it.
  void LoadByLine(const TableRow& _value, int _line) override {
    RefBase::LoadByLine(_value, _line);
    name = GetString("Name");
  }
  std::string name;
};

TEST(D2TableMgr, TypedKeysTrimmedAndLaterWins) {
  TableInfo table = Parse("c\nKey\tName\na\tfirst\n a \tsecond\nb\tthird\n");
  ASSERT_EQ(table.size(), 3u);  // two text rows differ by spaces
  std::map<std::string, RefThing> records;
  engine::LogCapture log;
  EXPECT_TRUE(D2TableMgr::LoadByTable(records, table));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records["a"].name, "second");
  EXPECT_EQ(records["a"].line, 4);
  EXPECT_EQ(records["b"].line, 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LoadTable:<thing> end !!! cnt:2"));
  // lineValue is static and so shared by all record types; a finished load must not leave a row
  // behind in it.
  EXPECT_TRUE(RefBase::lineValue.empty());
}

TEST(D2TableMgr, IntegerKeys) {
  TableInfo table = Parse("c\nKey\tName\n12\ttwelve\n -3 \tminus\nabc\tletters\n");
  std::map<std::int32_t, RefThing> records;
  D2TableMgr::LoadByTable(records, table);
  EXPECT_EQ(records.size(), 3u);
  EXPECT_EQ(records[12].name, "twelve");
  EXPECT_EQ(records[-3].name, "minus");
  // "abc" is no integer and lands under key 0 instead of being dropped, so it still counts towards
  // the three records.
  EXPECT_EQ(records[0].name, "letters");
}

TEST(D2TableMgr, EnumerationKeysIgnoreCaseAndUnknownOnesAreReported) {
  TableInfo table = Parse("c\nKey\tName\ngun\tg\nBULLET\tb\nRocket\tr\n");
  std::map<Kind, RefThing> records;
  engine::LogCapture log;
  D2TableMgr::LoadByTable(records, table);
  // Rocket is left out altogether, not filed under Kind::None, so three rows give two records.
  EXPECT_EQ(records.size(), 2u);
  EXPECT_EQ(records[Kind::Gun].name, "g");
  EXPECT_EQ(records[Kind::Bullet].name, "b");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no member: Rocket"));
}

TEST(D2TableMgr, RowWithoutTheKeyFieldIsNotStored) {
  TableInfo table = Parse("c\nId\tName\na\tx\n");
  std::map<std::string, RefThing> records;
  engine::LogCapture log;
  D2TableMgr::LoadByTable(records, table);
  // The first column is called Id here, so the lookup of "Key" fails: position does not make a
  // column the key, its name does.
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "key field Key is missing"));
}

}  // namespace
}  // namespace game
