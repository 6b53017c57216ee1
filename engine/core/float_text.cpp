#include "engine/core/float_text.h"

#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Lower(text[i]) != lower[i]) return false;
  return true;
}

// "nan" or "nan(" letters, digits and '_' ")".
bool IsNan(std::string_view text) {
  if (text.size() < 3 || !EqualsIgnoreCase(text.substr(0, 3), "nan")) return false;
  text.remove_prefix(3);
  if (text.empty()) return true;
  if (text.front() != '(' || text.back() != ')') return false;
  for (char c : text.substr(1, text.size() - 2))
    if (!IsDigit(c) && !(Lower(c) >= 'a' && Lower(c) <= 'z') && c != '_') return false;
  return true;
}

// Digits, an optional point and an optional exponent, at least one mantissa digit; sets
// `nonZero` when a mantissa digit is not zero.
bool IsDecimal(std::string_view text, bool& nonZero) {
  std::size_t i = 0, digits = 0;
  nonZero = false;
  const auto mantissaDigits = [&] {
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) nonZero |= text[i] != '0';
  };
  mantissaDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits();
  }
  if (digits == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != 'e' && text[i] != 'E') return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t exponentStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > exponentStart && i == text.size();
}

// The C library's reader in the "C" locale, whatever locale the process has set.
float ReadInCLocale(const char* text) {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return strtof_l(text, nullptr, c);
}

}  // namespace

std::optional<float> ReadFloat(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  std::string_view body = negative ? text.substr(1) : text;
  const float sign = negative ? -1.0f : 1.0f;
  if (EqualsIgnoreCase(body, "inf") || EqualsIgnoreCase(body, "infinity"))
    return sign * std::numeric_limits<float>::infinity();
  if (IsNan(body)) return std::copysign(std::numeric_limits<float>::quiet_NaN(), sign);
  bool nonZero = false;
  if (!IsDecimal(body, nonZero)) return std::nullopt;

  // Checked above to be plain decimal text, which strtof reads completely; it needs a
  // terminated copy.
  float value = 0.0f;
  std::array<char, 97> buffer;
  if (text.size() < buffer.size()) {
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\0';
    value = ReadInCLocale(buffer.data());
  } else {
    value = ReadInCLocale(std::string(text).c_str());
  }
  if (std::isinf(value) || (value == 0.0f && nonZero)) return std::nullopt;
  return value;
}

}  // namespace engine
