/*
 * Checks that a Curve interpolates between keys with cubic Hermite segments, holds the end values
 * outside them, and survives a trip through JSON. Expected values come from the closed formulas,
 * not from stored results, with small tolerances where rounding can creep in. The JSON half feeds
 * parsed text to CurveFromJson and checks both the returned flag and the output curve, which must
 * stay untouched when parsing fails.
 */
#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "tests/support/alloc_counter.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(Curve, DefaultIsSmoothStep) {
  const Curve curve = Curve::Default();
  ASSERT_EQ(curve.keys.size(), 2u);
  // The expected value is 3t² - 2t³; for t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
    EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
}

TEST(Curve, ClampsOutsideTheKeys) {
  const Curve curve = Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
  EXPECT_EQ(curve.Evaluate(-100.0f), 10.0f);
  EXPECT_EQ(curve.Evaluate(0.999f), 10.0f);
  EXPECT_EQ(curve.Evaluate(3.0f), 20.0f);
  EXPECT_EQ(curve.Evaluate(1e9f), 20.0f);
  // NaN compares false with everything, so a plain range check could let it through to the
  // interpolation. The rule here is that it gives the first key's value.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);
}

TEST(Curve, LinearIsAStraightLine) {
  const Curve curve = Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
  for (float t : {1.0f, 1.5f, 2.0f, 2.7f, 3.0f}) EXPECT_NEAR(curve.Evaluate(t), 10.0f + 5.0f * (t - 1.0f), 1e-5f) << t;
  const Curve reversed = Curve::Linear(3.0f, 20.0f, 1.0f, 10.0f);  // given back to front
  EXPECT_EQ(reversed, curve);
}

TEST(Curve, EaseInOutIsSmoothStepOverItsSpan) {
  // The span runs from time 2 to 4 and value 1 to 5, so s = 0.5 means time 3 and value 1 + 4 · 0.5
  // = 3.
  const Curve curve = Curve::EaseInOut(2.0f, 1.0f, 4.0f, 5.0f);
  for (float s : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f})
    EXPECT_NEAR(curve.Evaluate(2.0f + 2.0f * s), 1.0f + 4.0f * (3 * s * s - 2 * s * s * s), 1e-5f) << s;
}

TEST(Curve, EmptyAndSingleKey) {
  // A curve without keys evaluates to 0 instead of reading a key that isn't there.
  EXPECT_EQ(Curve{}.Evaluate(0.5f), 0.0f);
  const Curve constant = Curve::Constant(7.0f);
  for (float t : {-5.0f, 0.0f, 3.0f}) EXPECT_EQ(constant.Evaluate(t), 7.0f);
}

TEST(Curve, TangentsAreScaledBySegmentLength) {
  // One segment of length 2 with slope 1 at both ends must be the line v = t, which only holds
  // if the slopes are multiplied by the segment's length.
  Curve curve;
  // At time 0.5, s is 0.25 and the scaled slopes are 2, giving 0.28125 + 0.3125 - 0.09375 = 0.5.
  // With unscaled slopes the result would be 0.40625.
  curve.keys = {{0, 0, 1, 1}, {2, 2, 1, 1}};
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(1.5f), 1.5f, 1e-6f);
}

TEST(Curve, ThreeKeysPassThroughEveryKey) {
  Curve curve;
  // The keys go in out of order on purpose, because AddKey has to place each by its time.
  curve.AddKey({1.0f, 5.0f, 0, 0});
  curve.AddKey({0.0f, 0.0f, 0, 0});
  curve.AddKey({0.5f, 2.0f, 3, 3});
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[1].time, 0.5f);  // inserted in order
  EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 2.0f, 1e-6f);
  EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
  // Second segment: h00·2 + h10·0.5·3 + h01·5 at s = 0.5.
  EXPECT_NEAR(curve.Evaluate(0.75f), 0.5f * 2.0f + 0.125f * 0.5f * 3.0f + 0.5f * 5.0f, 1e-5f);
}

TEST(Curve, KeysAtOneTimeMakeAStep) {
  Curve curve;
  // Two keys share time 1. Just before it the curve still follows the first segment at 0; at
  // exactly 1 the later key wins, so the value jumps to 10 with no division by the zero-length
  // gap.
  curve.keys = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 10, 0, 0}, {2, 10, 0, 0}};
  EXPECT_NEAR(curve.Evaluate(0.999f), 0.0f, 1e-5f);
  EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
  EXPECT_EQ(curve.Evaluate(1.5f), 10.0f);
}

// The sort must be stable, because the order of keys at one time decides which side of a step
// comes first. Here values 2 and 3, both at time 1, keep their order.
TEST(Curve, SortKeepsEqualTimesInOrder) {
  Curve curve;
  curve.keys = {{2, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}};
  curve.Sort();
  EXPECT_EQ(curve.keys[0].value, 2.0f);
  EXPECT_EQ(curve.keys[1].value, 3.0f);
  EXPECT_EQ(curve.keys[2].time, 2.0f);
}

TEST(Curve, EvaluateDoesNotAllocate) {
  const Curve curve = Curve::Default();
  // Opened after the curve is built, so that storing the keys isn't counted, only the evaluations.
  test::AllocationScope allocations;
  float sum = 0.0f;
  for (int i = 0; i <= 100; ++i) sum += curve.Evaluate(static_cast<float>(i) / 100.0f);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GT(sum, 0.0f);
}

TEST(CurveJson, RoundTrip) {
  Curve curve;
  // These values are exact in binary floating point, so the comparisons can demand equality after
  // the trip through text.
  curve.keys = {{0, 0, 0, 1.5f}, {0.25f, 0.75f, -2, 4}, {1, 1, 0.5f, 0}};
  const json written = CurveToJson(curve);
  EXPECT_EQ(written, json::parse(R"({"keys": [[0, 0, 0, 1.5], [0.25, 0.75, -2, 4], [1, 1, 0.5, 0]]})"));
  Curve read;
  std::string error;
  ASSERT_TRUE(CurveFromJson(json::parse(written.dump()), read, error)) << error;
  EXPECT_EQ(read, curve);
}

TEST(CurveJson, AcceptedForms) {
  struct Case {
    const char* text;
    Curve expected;
  };
  Curve twoFlat;
  twoFlat.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}};
  Curve sorted;
  sorted.keys = {{0, 3, 0, 0}, {2, 1, 0.5f, 0.5f}};
  // Keys may come wrapped in an object or as a bare array. A two-number key gets zero slopes, both
  // key lengths may be mixed, and unsorted input is sorted on reading.
  const Case cases[] = {
      {R"({"keys": [[0, 0], [1, 1]]})", twoFlat},
      {R"([[0, 0], [1, 1]])", twoFlat},
      {R"([[0, 0, 0, 0], [1, 1]])", twoFlat},
      {R"({"keys": [[2, 1, 0.5, 0.5], [0, 3]]})", sorted},
      {R"({"keys": []})", Curve{}},
  };
  for (const Case& c : cases) {
    Curve out;
    std::string error;
    EXPECT_TRUE(CurveFromJson(json::parse(c.text), out, error)) << c.text << ": " << error;
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST(CurveJson, BadInputIsReportedWithItsPathAndLeavesTheCurve) {
  struct Case {
    const char* text;
    const char* errorFragment;
  };
  // The error path mirrors the input: a wrapped key is "keys[0]", while one in a bare array is
  // just "[1]". A key has two or four numbers, so three or five are refused. 1e300 is a valid
  // double but exceeds the float range, so it is reported as not finite.
  const Case cases[] = {
      {R"(3)", "curve: expected an array of keys"},
      {R"({})", "keys: missing"},
      {R"({"keys": {"a": 1}})", "keys: expected an array"},
      {R"({"keys": [], "extra": 1})", "extra: unknown field"},
      {R"({"keys": [[0, 0], 5]})", "keys[1]: expected [time, value]"},
      {R"({"keys": [[0, 0, 1]]})", "keys[0]: expected [time, value]"},
      {R"({"keys": [[0, 0, 1, 2, 3]]})", "keys[0]: expected [time, value]"},
      {R"({"keys": [[0, "one"]]})", "keys[0][1]: expected a number, got string"},
      {R"([[0, 0], [null, 1]])", "[1][0]: expected a number, got null"},
      {R"({"keys": [[0, 1e300]]})", "keys[0][1]: 1e+300 is not a finite"},
  };
  for (const Case& c : cases) {
    // A recognisable starting value, so that a partial write by a failed parse would show up in
    // the last check.
    Curve out = Curve::Constant(42.0f);
    std::string error;
    EXPECT_FALSE(CurveFromJson(json::parse(c.text), out, error)) << c.text;
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(out, Curve::Constant(42.0f)) << c.text;
  }
}

}  // namespace
}  // namespace engine
