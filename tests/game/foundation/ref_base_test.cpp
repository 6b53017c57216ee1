/*
 * Checks how a table record turns text cells into typed values. A test loads one row with
 * LoadByLine, which leaves the cells in a map shared through RefBase, and the readers then look
 * cells up by column name. Bad text gives a default value instead of an exception, and the tests
 * pin down which cases also log an error. The static ParseValue and the GetList overload that
 * takes text work without a loaded row.
 */
#include "game/foundation/ref_base.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

enum class Tint { None, Red, Green };

}  // namespace
}  // namespace game

// These names are what a cell is matched against, ignoring case, so "green" finds Green. The line
// sits at global scope, which is why the namespaces close before it and reopen after it.
LONGSHOT_ENUM_NAMES(game::Tint, {game::Tint::None, "None"}, {game::Tint::Red, "Red"}, {game::Tint::Green, "Green"});

namespace game {
namespace {

using ::testing::ElementsAre;

// A record without fields of its own; its name appears as the table name in the expected error
// messages.
struct RefProbe : RefBase {
  REF_RECORD(RefProbe)
};

// Reads one row through the readers as a record's LoadByLine would.
class RefBaseTest : public ::testing::Test {
 protected:
  // Row number 7 is what the messages print as 第7行.
  void Row(TableRow row) { probe.LoadByLine(row, 7); }
  // lineValue is static, so a row left behind would still be there for the next test.
  void TearDown() override { probe.ClearData(); }
  RefProbe probe;
  engine::LogCapture log;
};

// Nothing follows the colon because an absent column has no cell text to quote.
const std::string kM1Absent = "表\"RefProbe\"：第7行第Missing列数据填写错误: ";

TEST_F(RefBaseTest, GetInt) {
  // "1.5" reads as 0, not 1, and 99999999999 is too large for a 32-bit int and also reads as 0.
  // Neither logs anything; an absent column does.
  Row({{"A", "12"}, {"B", "1.5"}, {"C", ""}, {"D", "-4"}, {"E", "99999999999"}});
  EXPECT_EQ(probe.GetInt("A"), 12);
  EXPECT_EQ(probe.GetInt("B"), 0);
  EXPECT_EQ(probe.GetInt("C"), 0);
  EXPECT_EQ(probe.GetInt("D"), -4);
  EXPECT_EQ(probe.GetInt("E"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(probe.GetInt("Missing"), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kM1Absent));
}

TEST_F(RefBaseTest, GetFloat) {
  Row({{"A", "2.5"}, {"B", "abc"}, {"C", ""}, {"D", "-1e2"}});
  EXPECT_FLOAT_EQ(probe.GetFloat("A"), 2.5f);
  EXPECT_FLOAT_EQ(probe.GetFloat("B"), 0.0f);
  EXPECT_FLOAT_EQ(probe.GetFloat("C"), 0.0f);
  EXPECT_FLOAT_EQ(probe.GetFloat("D"), -100.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_FLOAT_EQ(probe.GetFloat("Missing"), 0.0f);
  EXPECT_TRUE(log.Contains(kM1Absent));
}

TEST_F(RefBaseTest, GetBool) {
  struct Case {
    const char* cell;
    bool expected;
    bool logged;
  };
  // Case and surrounding spaces do not matter. An empty cell is silently false, while "1" and
  // "yes" are false with an error.
  const Case cases[] = {{"TRUE", true, false}, {"false", false, false}, {" True ", true, false},
                        {"", false, false},    {"1", false, true},      {"yes", false, true}};
  for (const auto& c : cases) {
    // Without this, an error from an earlier case could satisfy the check for a later one.
    log.Clear();
    Row({{"F", c.cell}});
    EXPECT_EQ(probe.GetBool("F"), c.expected) << c.cell;
    EXPECT_EQ(log.Contains(std::string("表\"RefProbe\"：第7行第F列数据填写错误: ") + c.cell), c.logged) << c.cell;
  }
  EXPECT_FALSE(probe.GetBool("Missing"));
  EXPECT_TRUE(log.Contains(kM1Absent));
}

TEST_F(RefBaseTest, GetString) {
  Row({{"S", "hello"}, {"E", ""}});
  EXPECT_EQ(probe.GetString("S"), "hello");
  EXPECT_EQ(probe.GetString("E"), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(probe.GetString("Missing"), "");
  EXPECT_TRUE(log.Contains(kM1Absent));
}

TEST_F(RefBaseTest, GetEnum) {
  Row({{"T", "green"}, {"U", "Blue"}, {"E", ""}});
  EXPECT_EQ(probe.GetEnum<Tint>("T"), Tint::Green);
  EXPECT_EQ(probe.GetEnum<Tint>("E"), Tint::None);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // An unknown name gives None like an empty cell does, but it is logged together with the column
  // and the value.
  EXPECT_EQ(probe.GetEnum<Tint>("U"), Tint::None);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "字段名U:填写错误 Tint枚举不存在Blue这个值, 将返回一个默认值"));
  EXPECT_EQ(probe.GetEnum<Tint>("Missing"), Tint::None);
  EXPECT_TRUE(log.Contains(kM1Absent));
}

TEST_F(RefBaseTest, GetListByField) {
  // Elements are split at semicolons. The gap in "1;;3" becomes 0 without a message, so later
  // elements keep their positions; an empty cell gives an empty list, not a list with one 0.
  Row({{"L", "1;2;3"}, {"G", "1;;3"}, {"X", "1;x;3"}, {"E", ""}, {"T", "red; Green"}});
  EXPECT_THAT(probe.GetList<std::int32_t>("L"), ElementsAre(1, 2, 3));
  EXPECT_THAT(probe.GetList<std::int32_t>("G"), ElementsAre(1, 0, 3));
  EXPECT_TRUE(probe.GetList<std::int32_t>("E").empty());
  EXPECT_THAT(probe.GetList<Tint>("T"), ElementsAre(Tint::Red, Tint::Green));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // The bad element also becomes 0, but it logs twice: once for the element and once for the whole
  // cell with its row and column.
  EXPECT_THAT(probe.GetList<std::int32_t>("X"), ElementsAre(1, 0, 3));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ParseValue type:int32, value:x, failed: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "表\"RefProbe\"：第7行第X列数据填写错误: 1;x;3"));

  log.Clear();
  EXPECT_TRUE(probe.GetList<std::int32_t>("Missing").empty());
  EXPECT_TRUE(log.Contains(kM1Absent));
}

TEST_F(RefBaseTest, GetListOfAGivenText) {
  EXPECT_THAT(RefBase::GetList<float>("0.5|2", '|'), ElementsAre(0.5f, 2.0f));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // Empty text passed in directly is reported as an error, unlike an empty cell read by column
  // name.
  EXPECT_TRUE(RefBase::GetList<float>("", '|').empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "原字符串：为空"));

  EXPECT_THAT(RefBase::GetList<bool>("true|maybe", '|'), ElementsAre(true, false));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "字符串转换失败,原字符串为true|maybe"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ParseValue type:bool, value:maybe, failed: "));
}

TEST_F(RefBaseTest, ParseValue) {
  // Surrounding spaces are trimmed before parsing. The result is an optional, so a real 0 can be
  // told from a failure.
  EXPECT_EQ(RefBase::ParseValue<float>(" 5 "), 5.0f);
  EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.0f);
  EXPECT_EQ(RefBase::ParseValue<float>("  "), 0.0f);
  EXPECT_EQ(RefBase::ParseValue<std::int32_t>(""), 0);
  EXPECT_EQ(RefBase::ParseValue<std::int64_t>("9000000000"), 9000000000LL);
  EXPECT_EQ(RefBase::ParseValue<std::string>("  padded "), "padded");
  EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");
  EXPECT_EQ(RefBase::ParseValue<Tint>(" RED "), Tint::Red);
  EXPECT_EQ(RefBase::ParseValue<bool>(""), false);  // exactly empty: the default, no parse
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // A single space is not exactly empty, so the bool parse runs and fails, although blank text
  // read as a float above gives 0.
  EXPECT_EQ(RefBase::ParseValue<bool>(" "), std::nullopt);
  EXPECT_EQ(RefBase::ParseValue<std::int64_t>("1.5"), std::nullopt);
  EXPECT_EQ(RefBase::ParseValue<Tint>("Blue"), std::nullopt);
  // The message spells out the enum's full C++ name, so moving Tint to another namespace changes
  // this text.
  EXPECT_TRUE(log.Contains("ParseValue type:game::(anonymous namespace)::Tint, value:Blue, failed: "));
  // One error for each of the three failed parses.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(RefBaseTest, ClearDataEmptiesTheSharedRow) {
  Row({{"A", "1"}});
  EXPECT_EQ(probe.line, 7);
  probe.ClearData();
  // The probe cleared its row, yet the check reads the map through RefBase: there is one map for
  // all records.
  EXPECT_TRUE(RefBase::lineValue.empty());
  EXPECT_EQ(probe.GetFirstKeyName(), "refbase");
}

}  // namespace
}  // namespace game
