// D2TableMgr: tab-separated text tables → rows keyed by their first cell → typed records.
//
// Text format: lines split at LF with empty pieces dropped before numbering (from 1); a piece
// of white space only (a lone CR of a CR LF blank line) keeps its number and is skipped. Line
// `fieldLine` names the fields (cells trimmed); lines from `contentLine` on are rows; other
// lines are free comments. Cell values are trimmed; missing cells read empty, extra cells are
// ignored; of two fields with one name the later column wins. The row key is the first cell as
// written. Errors (no field line yet, a one-cell row in a wider table, a duplicate row key) are
// logged and the load goes on or stops as each rule says; nothing throws.
//
// Typed records (V) offer: a default constructor, `static constexpr std::string_view
// kTypeName` (its class name, "Ref..."), GetFirstKeyName(), LoadByLine(row, line) and
// ClearData(). Keys (K) are int32, text or a named enumeration. Main thread; no state.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "game/foundation/table_text.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// One row: field name → trimmed value.
using TableRow = std::map<std::string, std::string, std::less<>>;

// Rows by row key, iterated in file order.
class TableInfo {
 public:
  using Entry = std::pair<std::string, TableRow>;

  // False (and nothing changes) if the key is already present.
  bool Add(std::string key, TableRow row);
  const TableRow* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

class D2TableMgr {
 public:
  // Empty for a missing resource; the resource's name is used in messages.
  static TableInfo LoadTable(const std::shared_ptr<engine::TextAsset>& tableText, int fieldLine, int contentLine);
  static TableInfo LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                   int contentLine);

  // The table's short name: the type name without its first three letters, lower-cased.
  static std::string ShortName(std::string_view typeName);

  template <class K, class V, class Compare>
  static bool LoadByTable(std::map<K, V, Compare>& _table, const TableInfo& tableInfo) {
    const std::string shortName = ShortName(V::kTypeName);
    int line = 3;
    for (const auto& [rowKey, row] : tableInfo) LoadGenericLineBySelf(_table, row, line++);
    engine::log::Info("LoadTable:<{0}> end !!! cnt:{1}", shortName, _table.size());
    return true;
  }

  template <class K, class V, class Compare>
  static void LoadGenericLineBySelf(std::map<K, V, Compare>& _table, const TableRow& _value, int _line) {
    V record;
    const std::string keyName(record.GetFirstKeyName());
    auto cell = _value.find(keyName);
    const std::string* keyText = cell == _value.end() ? nullptr : &cell->second;
    std::optional<K> key = KeyOf<K>(keyText);
    record.LoadByLine(_value, _line);
    record.ClearData();
    if (!key) {
      // A row that names no key cannot be stored; an authoring error.
      engine::log::Error("LoadTable:<{0}> line {1}: key field {2} {3}, row not stored", ShortName(V::kTypeName), _line,
                         keyName, keyText ? "names no member: " + *keyText : std::string("is missing"));
      return;
    }
    _table.insert_or_assign(std::move(*key), std::move(record));
  }

 private:
  template <class K>
  static std::optional<K> KeyOf(const std::string* text) {
    if constexpr (std::is_same_v<K, std::int32_t>) {
      if (!text) return K{0};
      return table_text::ParseInt32(*text).value_or(0);
    } else if constexpr (std::is_same_v<K, std::string>) {
      if (!text) return std::nullopt;
      return *text;
    } else if constexpr (engine::NamedEnum<K>) {
      if (!text) return std::nullopt;
      for (const auto& [value, name] : engine::EnumNames<K>::entries())
        if (table_text::EqualsIgnoreCase(name, *text)) return value;
      return std::nullopt;
    } else {
      return K{};
    }
  }
};

}  // namespace game
