// Feeds arbitrary bytes to the text-table reader and then to the typed record loader. Any
// input must give a table (perhaps empty) and log lines — never crash, hang or leak.
//
// The first byte picks the field and content line numbers, so that inputs also explore tables
// whose field line comes late or after the content line.
#include "engine/core/log.h"
#include "game/foundation/d2_table_mgr.h"
#include "game/foundation/ref_base.h"
#include "game/foundation/ref_language.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace {

enum class Kind { None, Gun, Bullet };

}  // namespace

LONGSHOT_ENUM_NAMES(Kind, {Kind::None, "None"}, {Kind::Gun, "Gun"}, {Kind::Bullet, "Bullet"});

namespace {

// A record that reads every kind of cell, so the typed readers see fuzzed text as well.
struct RefFuzz : game::RefBase {
  REF_RECORD(RefFuzz)
  std::string GetFirstKeyName() const override { return "Key"; }
  void LoadByLine(const game::TableRow& _value, int _line) override {
    RefBase::LoadByLine(_value, _line);
    i = GetInt("I");
    f = GetFloat("F");
    b = GetBool("B");
    s = GetString("S");
    k = GetEnum<Kind>("K");
    ints = GetList<std::int32_t>("L");
    kinds = GetList<Kind>("K");
    longs = GetList<std::int64_t>(s, ',');
  }
  std::int32_t i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Kind k = Kind::None;
  std::vector<std::int32_t> ints;
  std::vector<Kind> kinds;
  std::vector<std::int64_t> longs;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int fieldLine = 1 + (data[0] & 0x03);
  const int contentLine = 1 + ((data[0] >> 2) & 0x03);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  game::TableInfo table = game::D2TableMgr::LoadTableByText("fuzz", text, fieldLine, contentLine);

  std::map<std::string, RefFuzz> byText;
  std::map<std::int32_t, RefFuzz> byInt;
  std::map<Kind, RefFuzz> byKind;
  game::D2TableMgr::LoadByTable(byText, table);
  game::D2TableMgr::LoadByTable(byInt, table);
  game::D2TableMgr::LoadByTable(byKind, table);

  std::map<std::string, game::RefLanguage, std::less<>> languages;
  game::D2TableMgr::LoadByTable(languages, table);
  return 0;
}
