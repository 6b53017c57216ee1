/*
 * Checks UTF-8 decoding and encoding, with the weight on malformed input. A table of byte strings
 * drives Decode, where each byte that cannot be part of a valid character becomes kReplacement and
 * decoding resumes at the next byte. Further tests cover Encode and the precondition of Next.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::utf8::kReplacement;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, DecodesOrReplacesOneByteAtATime) {
  EXPECT_EQ(engine::utf8::Decode(GetParam().bytes), GetParam().expected);
}

// Some literals are split in two, as in "\xE4" "ab", because a hex escape swallows every hex digit
// after it, and a and b are hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    testing::Values(DecodeCase{"ascii", "Ab 1", U"Ab 1"}, DecodeCase{"two_bytes", "\xC2\xA5", U"\u00A5"},
                    DecodeCase{"three_bytes", "\xE4\xBD\xA0\xE5\xA5\xBD", U"你好"},
                    DecodeCase{"four_bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                    DecodeCase{"stray_continuation", "\x80" "a", std::u32string{kReplacement, U'a'}},
                    DecodeCase{"truncated_at_end", "a\xE4\xBD", std::u32string{U'a', kReplacement, kReplacement}},
                    DecodeCase{"overlong_slash", "\xC0\xAF", std::u32string{kReplacement, kReplacement}},
                    DecodeCase{"surrogate", "\xED\xA0\x80", std::u32string(3, kReplacement)},
                    DecodeCase{"above_max", "\xF4\x90\x80\x80", std::u32string(4, kReplacement)},
                    DecodeCase{"bad_continuation", "\xE4" "ab", std::u32string{kReplacement, U'a', U'b'}}),
    [](const testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

TEST(Utf8, EncodeRoundTripsEveryLength) {
  // One character for each encoded length, from one byte to four.
  const std::u32string text = U"a\u00A5\u4F60\U0001F600";
  EXPECT_EQ(engine::utf8::Decode(engine::utf8::Encode(text)), text);
  EXPECT_EQ(engine::utf8::Encode(U"\u00A5"), "\xC2\xA5");
}

TEST(Utf8, EncodingAnInvalidCodePointGivesTheReplacement) {
  // 0xD800 is a surrogate and 0x110000 is one past the highest code point; each is written as the
  // three bytes of U+FFFD.
  EXPECT_EQ(engine::utf8::Encode(std::u32string{char32_t{0xD800}, char32_t{0x110000}}),
            "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace

#include "engine/core/contract.h"

namespace {

TEST(Utf8Next, ReadingAtTheEndBreaksItsPrecondition) {
  // Without the check nothing aborts, and EXPECT_DEATH would fail.
  if (!engine::kPreconditionsChecked) GTEST_SKIP() << "preconditions are checked in debug and sanitiser builds only";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Offset 2 is the size of "ab", the first value out of range.
  EXPECT_DEATH(
      {
        std::size_t offset = 2;
        (void)engine::utf8::Next("ab", offset);
      },
      "Precondition broken: utf8::Next: offset < text.size\\(\\)");
}

}  // namespace
