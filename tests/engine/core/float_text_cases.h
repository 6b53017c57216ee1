// The cases ReadFloat must read as std::from_chars (general format) reads them, shared by the
// unit test and the check that runs the same table in the browser build's runtime.
#pragma once

#include <cmath>
#include <limits>
#include <string_view>

namespace engine::float_text_cases {

enum class Expect { Value, Refused, Infinity, NegativeInfinity, NaN };

struct Case {
  std::string_view text;
  Expect expect;
  float value = 0;   // for Expect::Value, compared bit for bit (so -0 differs from 0)
};

inline constexpr Case kCases[] = {
    {"1", Expect::Value, 1.0f},
    {"-1", Expect::Value, -1.0f},
    {"1.5", Expect::Value, 1.5f},
    {".5", Expect::Value, 0.5f},
    {"-.5", Expect::Value, -0.5f},
    {"5.", Expect::Value, 5.0f},
    {"00001.2500", Expect::Value, 1.25f},
    {"0.1", Expect::Value, 0.1f},
    {"-0", Expect::Value, -0.0f},
    {"0", Expect::Value, 0.0f},
    {"1e3", Expect::Value, 1000.0f},
    {"1E3", Expect::Value, 1000.0f},
    {"1e+3", Expect::Value, 1000.0f},
    {"1.5e-1", Expect::Value, 0.15f},
    {"1e0000000000000000000000000003", Expect::Value, 1000.0f},
    {"123456789012345678901234567890", Expect::Value, 1.23456789e29f},
    {"3.4028235e38", Expect::Value, std::numeric_limits<float>::max()},
    {"1.17549435e-38", Expect::Value, std::numeric_limits<float>::min()},
    {"1e-39", Expect::Value, 1e-39f},   // subnormal: still a value
    {"1.4e-45", Expect::Value, std::numeric_limits<float>::denorm_min()},
    {"0.000000000000000000000000000000000000000000001", Expect::Value, std::numeric_limits<float>::denorm_min()},
    {"0e999999999", Expect::Value, 0.0f},   // zero digits: zero, not out of range
    // Ties and near-ties: the nearest float, correctly rounded.
    {"16777217", Expect::Value, 16777216.0f},
    {"16777219", Expect::Value, 16777220.0f},
    {"16777217.000000001", Expect::Value, 16777218.0f},
    {"inf", Expect::Infinity},
    {"INF", Expect::Infinity},
    {"Infinity", Expect::Infinity},
    {"-inf", Expect::NegativeInfinity},
    {"nan", Expect::NaN},
    {"NaN", Expect::NaN},
    {"-nan", Expect::NaN},
    {"nan(123)", Expect::NaN},
    {"nan()", Expect::NaN},
    {"nan(a_Z9)", Expect::NaN},
    // Refused: not wholly a number, or out of range.
    {"", Expect::Refused},
    {"+1", Expect::Refused},
    {" 1", Expect::Refused},
    {"1 ", Expect::Refused},
    {".", Expect::Refused},
    {"-", Expect::Refused},
    {"--1", Expect::Refused},
    {"e5", Expect::Refused},
    {"1e", Expect::Refused},
    {"1e+", Expect::Refused},
    {"1ex", Expect::Refused},
    {"1..2", Expect::Refused},
    {"1.2.3", Expect::Refused},
    {"1e1.5", Expect::Refused},
    {"1,5", Expect::Refused},
    {"1_0", Expect::Refused},
    {"0x10", Expect::Refused},
    {"0x1p3", Expect::Refused},
    {"infin", Expect::Refused},
    {"infinityy", Expect::Refused},
    {"nan(", Expect::Refused},
    {"nan(1-2)", Expect::Refused},
    {"\xD9\xA1", Expect::Refused},   // ARABIC-INDIC DIGIT ONE
    {"1e39", Expect::Refused},
    {"-1e39", Expect::Refused},
    {"3.4028236e38", Expect::Refused},
    {"1e-46", Expect::Refused},
    {"7e-46", Expect::Refused},      // below half the smallest subnormal: would read as zero
    {"1e-99999999999", Expect::Refused},
};

}  // namespace engine::float_text_cases
