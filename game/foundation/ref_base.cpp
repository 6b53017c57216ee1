/*
 * Holds the current table row in a static slot and reads typed fields out of it by column name.
 * LoadByLine must fill the slot before a reader runs; after ClearData each lookup misses, logs
 * through M1 and yields the default.
 */
#include "game/foundation/ref_base.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

namespace ref_detail {
std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns malloc memory, so the pointer must be released with std::free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}
}  // namespace ref_detail

void RefBase::LoadByLine(const TableRow& _value, int _line) {
  lineValue = _value;
  line = _line;
}

void RefBase::ClearData() { lineValue.clear(); }

const std::string* RefBase::Cell(std::string_view key) {
  auto found = lineValue.find(key);
  return found == lineValue.end() ? nullptr : &found->second;
}

void RefBase::M1(std::string_view key, std::string_view cell) const {
  engine::log::Error("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", RecordName(), line, key, cell);
}

std::int32_t RefBase::GetInt(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell) {
    M1(key, {});
    return 0;
  }
  return table_text::ParseInt32(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell) {
    M1(key, {});
    return 0.0f;
  }
  return table_text::ParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell) {
    M1(key, {});
    return false;
  }
  // An empty cell is a legitimate false and logs nothing, unlike a missing column or unreadable
  // text.
  if (cell->empty()) return false;
  if (auto value = table_text::ParseBool(*cell)) return *value;
  M1(key, *cell);
  return false;
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell) {
    M1(key, {});
    return {};
  }
  return *cell;
}

}  // namespace game
