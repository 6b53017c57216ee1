/*
 * Checks ReadFloat in two ways: against a shared table of texts with known outcomes, and, where
 * the library can parse floats with from_chars, against that function on generated texts.
 * ExpectCase judges one table row and is run under the process's own locale and again under one
 * with a decimal comma. ExpectSameAsFromChars judges a text whose answer is not known beforehand,
 * with FromChars as the reference. Numbers are compared by their bits, while a NaN only has to be
 * a NaN, whatever its payload.
 */
#include "engine/core/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <random>
#include <string>

#include "tests/engine/core/float_text_cases.h"

namespace engine {
namespace {

using float_text_cases::Expect;

std::string Describe(const std::optional<float>& value) {
  return value ? std::to_string(*value) : std::string("refused");
}

void ExpectCase(const float_text_cases::Case& c) {
  // Names the text in each failure below, because the callers loop over the whole table.
  SCOPED_TRACE(std::string("text '") + std::string(c.text) + "'");
  const std::optional<float> read = ReadFloat(c.text);
  switch (c.expect) {
    case Expect::Value:
      // ASSERT leaves the function at once, so the next line never dereferences an empty optional.
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(c.value)) << *read;
      break;
    case Expect::Refused:
      EXPECT_FALSE(read.has_value()) << Describe(read);
      break;
    case Expect::Infinity:
      ASSERT_TRUE(read.has_value());
      EXPECT_TRUE(std::isinf(*read) && *read > 0) << *read;
      break;
    case Expect::NegativeInfinity:
      ASSERT_TRUE(read.has_value());
      EXPECT_TRUE(std::isinf(*read) && *read < 0) << *read;
      break;
    case Expect::NaN:
      ASSERT_TRUE(read.has_value());
      EXPECT_TRUE(std::isnan(*read));
      break;
  }
}

TEST(ReadFloat, ReadsTheTableOfCases) {
  for (const auto& c : float_text_cases::kCases) ExpectCase(c);
}

// A locale whose decimal separator is a comma changes nothing: a point is still the separator.
TEST(ReadFloat, IgnoresTheProcessLocale) {
  // A null locale only queries. The name is copied because the next setlocale call may overwrite
  // the storage it points to.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  bool set = false;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_NUMERIC, name)) {
      set = true;
      break;
    }
  if (!set) GTEST_SKIP() << "no locale with a decimal comma is installed";
  for (const auto& c : float_text_cases::kCases) ExpectCase(c);
  EXPECT_FALSE(ReadFloat("1,5").has_value());
  // Reached even when a case fails, since an ASSERT inside ExpectCase returns from that helper
  // only.
  std::setlocale(LC_NUMERIC, before.c_str());
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has a floating-point from_chars, ReadFloat agrees with it on
// texts made of the characters numbers are made of, and on every float's shortest text.
std::optional<float> FromChars(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports success after a valid prefix: "1.2.3" gives 1.2 with end at the second
  // point. Requiring end at the end of the text turns that into a refusal.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ExpectSameAsFromChars(std::string_view text) {
  const std::optional<float> expected = FromChars(text);
  const std::optional<float> read = ReadFloat(text);
  ASSERT_EQ(read.has_value(), expected.has_value()) << "'" << text << "': " << Describe(read);
  if (!read) return;
  if (std::isnan(*expected)) {
    EXPECT_TRUE(std::isnan(*read)) << "'" << text << "'";
    return;
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(*expected)) << "'" << text << "'";
}

TEST(ReadFloat, AgreesWithFromCharsOnRandomTexts) {
  // Digits fill 16 of the 21 places, so random texts are often numbers rather than nearly all
  // refusals.
  constexpr std::string_view kAlphabet = "0123456789012345.-+eE";
  std::mt19937 random(20261225);
  for (int i = 0; i < 200000; ++i) {
    // Lengths run from 0 to 11, so the empty text is tried too.
    std::string text(random() % 12, ' ');
    for (char& ch : text) ch = kAlphabet[random() % kAlphabet.size()];
    ExpectSameAsFromChars(text);
    // A failed ASSERT in the helper does not stop this loop, so it is stopped here after the first
    // bad text.
    if (HasFailure()) return;
  }
}

TEST(ReadFloat, AgreesWithFromCharsOnPrintedFloats) {
  std::mt19937 random(7);
  // The longest text is the largest float in "%.3f": a sign, 39 digits, a point, three decimals
  // and the terminator, 45 bytes.
  char buffer[64];
  for (int i = 0; i < 100000; ++i) {
    // Takes any bit pattern, so infinities, NaNs and subnormals occur as well as ordinary numbers.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    for (const char* format : {"%.9g", "%.6e", "%.3f", "%.12g"}) {
      std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
      ExpectSameAsFromChars(buffer);
    }
    if (HasFailure()) return;
  }
}
#endif

}  // namespace
}  // namespace engine
