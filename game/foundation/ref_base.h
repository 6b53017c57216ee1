// RefBase: the base of every table record, with typed readers of the row being loaded.
//
// Order of calls (by D2TableMgr): LoadByLine(row, line) — the derived override calls the base
// first, then reads its fields with the readers — then ClearData(). The row sits in one shared
// slot (lineValue) meanwhile, so records are built strictly one at a time, on the main thread.
// Readers never fail: a bad or missing cell is logged (messages M1–M5) and a default is used.
// Record types declare themselves with REF_RECORD(Type) in their class body.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "game/foundation/d2_table_mgr.h"
#include "game/foundation/table_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace game {

namespace ref_detail {
std::string Demangle(const char* mangled);
// Full name for messages: int32, int64, float, bool, text, or the enumeration's qualified name.
template <class T>
std::string FullTypeName() {
  if constexpr (std::is_same_v<T, std::int32_t>) return "int32";
  else if constexpr (std::is_same_v<T, std::int64_t>) return "int64";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, std::string>) return "text";
  else return Demangle(typeid(T).name());
}
template <class T>
std::string ShortTypeName() {
  std::string full = FullTypeName<T>();
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}
template <class E>
std::optional<E> EnumByName(std::string_view name) {
  for (const auto& [value, member] : engine::EnumNames<E>::entries())
    if (table_text::EqualsIgnoreCase(member, name)) return value;
  return std::nullopt;
}
}  // namespace ref_detail

template <class T>
concept RefValue = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                   std::is_same_v<T, bool> || std::is_same_v<T, std::string> || engine::NamedEnum<T>;

#define REF_RECORD(Type)                                  \
 public:                                                  \
  static constexpr std::string_view kTypeName = #Type;    \
  std::string_view RecordName() const override { return kTypeName; }

class RefBase {
 public:
  static constexpr std::string_view kTypeName = "RefBase";

  virtual ~RefBase() = default;
  virtual std::string_view RecordName() const { return kTypeName; }

  virtual std::string GetFirstKeyName() const { return "refbase"; }
  virtual void LoadByLine(const TableRow& _value, int _line);
  void ClearData();

  // The row being turned into a record; empty between records.
  static inline TableRow lineValue;
  int line = 0;

  std::int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  std::string GetString(std::string_view key) const;

  template <engine::NamedEnum E>
  E GetEnum(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
      M1(key, {});
      return E{};
    }
    if (cell->empty()) return E{};
    if (auto value = ref_detail::EnumByName<E>(*cell)) return *value;
    engine::log::Error("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", key,
                       ref_detail::ShortTypeName<E>(), *cell);
    return E{};
  }

  // The field's cell split at ";".
  template <RefValue T>
  std::vector<T> GetList(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
      M1(key, {});
      return {};
    }
    std::vector<T> list;
    if (cell->empty()) return list;
    for (std::string_view piece : table_text::Split(*cell, ';')) {
      std::optional<T> value = ParseValue<T>(piece);
      if (!value) M1(key, *cell);
      list.push_back(value.value_or(T{}));
    }
    return list;
  }

  // A text given directly (not a field name) split at `separator`.
  template <RefValue T>
  static std::vector<T> GetList(std::string_view orgi, char separator) {
    std::vector<T> list;
    if (orgi.empty()) {
      engine::log::Error("原字符串{0}：为空", orgi);
      return list;
    }
    for (std::string_view piece : table_text::Split(orgi, separator)) {
      std::optional<T> value = ParseValue<T>(piece);
      if (!value) engine::log::Error("字符串转换失败,原字符串为{0}", orgi);
      list.push_back(value.value_or(T{}));
    }
    return list;
  }

  // One piece: exactly empty gives the default; otherwise trimmed and parsed (M5 on failure).
  template <RefValue T>
  static std::optional<T> ParseValue(std::string_view _value) {
    if (_value.empty()) return T{};
    const std::string_view trimmed = table_text::Trim(_value);
    const char* failure = nullptr;
    std::optional<T> result;
    if constexpr (engine::NamedEnum<T>) {
      result = ref_detail::EnumByName<T>(trimmed);
      failure = "no member of that name";
    } else if constexpr (std::is_same_v<T, std::string>) {
      result = std::string(trimmed);
    } else if constexpr (std::is_same_v<T, float>) {
      result = (trimmed.empty() || trimmed == "0") ? std::optional<float>(0.0f) : table_text::ParseFloat(trimmed);
      failure = "not a decimal number";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      result = trimmed.empty() ? std::optional<std::int32_t>(0) : table_text::ParseInt32(trimmed);
      failure = "not a 32-bit decimal integer";
    } else if constexpr (std::is_same_v<T, bool>) {
      result = table_text::ParseBool(trimmed);
      failure = "not True or False";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      result = table_text::ParseInt64(trimmed);
      failure = "not a 64-bit decimal integer";
    }
    if (!result)
      engine::log::Error("ParseValue type:{0}, value:{1}, failed: {2}", ref_detail::FullTypeName<T>(), _value, failure);
    return result;
  }

 protected:
  // The cell of field `key` in lineValue, or null when the row has no such field.
  static const std::string* Cell(std::string_view key);
  // "表"{class}"：第{line}行第{field}列数据填写错误: {cell}"
  void M1(std::string_view key, std::string_view cell) const;
};

}  // namespace game
