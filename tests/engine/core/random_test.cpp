/*
 * Checks the seeded generator at three levels: the raw 64-bit sequence, the static functions that
 * map 32 random bits to a value, and the draws built on them. The mappings are tested with the
 * lowest and highest bits, which random draws would hardly ever reach. The draws are tested by
 * counting and averaging many of them under fixed seeds, so a result is the same on each run. The
 * upper bound is included for floats but excluded for ints.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::uint32_t kMaxBits = std::numeric_limits<std::uint32_t>::max();

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint64_t x = a.NextU64();
    EXPECT_EQ(x, b.NextU64());
    // One difference in the hundred draws is enough, as single values of two sequences may
    // coincide.
    differs |= x != c.NextU64();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, ReseedingRestartsTheSequence) {
  Random random(7);
  // The draws are of two kinds, and after reseeding they must be repeated in the same order to
  // match.
  const float first = random.Value();
  const int second = random.Range(0, 1000);
  random.Seed(7);
  EXPECT_EQ(random.Value(), first);
  EXPECT_EQ(random.Range(0, 1000), second);
}

TEST(Random, SequenceIsFixedAcrossPlatforms) {
  // xoshiro256** over splitmix64(seed 0); a change here changes every seeded replay.
  Random random(0);
  EXPECT_EQ(random.NextU64(), 0x99ec5f36cb75f2b4ULL);
  EXPECT_EQ(random.NextU64(), 0xbf6e1f784956452aULL);
}

TEST(Random, DefaultConstructionUsesTheDefaultSeed) {
  Random a, b(Random::kDefaultSeed);
  EXPECT_EQ(a.NextU64(), b.NextU64());
}

TEST(Random, FloatMappingReachesBothEnds) {
  struct Case {
    float a, b;
  };
  for (const Case c : {Case{0, 1}, Case{-3, 3}, Case{5, 8}, Case{0.1f, 0.7f}, Case{8, 5}, Case{-1e30f, 1e-30f}}) {
    EXPECT_EQ(Random::RangeFromBits(0, c.a, c.b), c.a) << c.a << ".." << c.b;
    // Exact equality at the top end needs care: for -1e30 to 1e-30, computing a + (b - a) in
    // floats gives 0, not 1e-30. For the reversed pair 8 and 5, the highest bits must give 5.
    EXPECT_EQ(Random::RangeFromBits(kMaxBits, c.a, c.b), c.b) << c.a << ".." << c.b;
    const float mid = Random::RangeFromBits(kMaxBits / 2, c.a, c.b);
    EXPECT_GE(mid, std::min(c.a, c.b));
    EXPECT_LE(mid, std::max(c.a, c.b));
  }
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(kMaxBits), 1.0f);
  EXPECT_NEAR(Random::UnitFromBits(kMaxBits / 2), 0.5f, 1e-6f);
}

TEST(Random, IntMappingCoversTheRangeWithoutB) {
  struct Case {
    int a, b;
  };
  // The last pair spans 4294967295 values, so its width does not fit in an int.
  for (const Case c : {Case{0, 30}, Case{-5, 5}, Case{0, 1}, Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}}) {
    EXPECT_EQ(Random::RangeFromBits(0, c.a, c.b), c.a);
    // The highest bits give the last value below b: 29 for 0 to 30.
    EXPECT_EQ(Random::RangeFromBits(kMaxBits, c.a, c.b), c.b - 1);
  }
}

TEST(Random, DegenerateRanges) {
  Random random;
  EXPECT_EQ(random.Range(4, 4), 4);
  // Reversed int bounds return the first one, whereas reversed float bounds, further down, still
  // draw from between the two.
  EXPECT_EQ(random.Range(9, 2), 9);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random::RangeFromBits(kMaxBits, 3, 3), 3);
  const float swapped = random.Range(8.0f, 5.0f);
  EXPECT_GE(swapped, 5.0f);
  EXPECT_LE(swapped, 8.0f);
}

TEST(Random, NonFiniteFloatBoundsReturnTheFirstWithAWarning) {
  LogCapture capture;
  Random random;
  EXPECT_EQ(random.Range(1.0f, std::numeric_limits<float>::infinity()), 1.0f);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(Random, IntRangeNeverReturnsBAndHitsEveryValue) {
  Random random(123);
  std::array<int, 30> seen{};
  for (int i = 0; i < 30000; ++i) {
    const int v = random.Range(0, 30);
    // These two checks leave the test before a bad value could index outside the array.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 30);
    ++seen[static_cast<std::size_t>(v)];
  }
  for (int count : seen) {
    // Chance moves a count by about 31 (one standard deviation), so a limit 200 away leaves more
    // than six of them.
    EXPECT_GT(count, 800);  // 1000 expected; far outside chance if the mapping were skewed
    EXPECT_LT(count, 1200);
  }
}

TEST(Random, FloatDrawsStayInRange) {
  Random random(5);
  double sum = 0.0;
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    const float u = random.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    sum += u;
  }
  // The mean of 10000 even draws strays by about 0.003, well within the 0.02 allowed.
  EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

TEST(Random, InsideUnitCircleStaysInsideAndFillsIt) {
  Random random(9);
  int quadrants[4] = {};
  for (int i = 0; i < 4000; ++i) {
    const glm::vec2 p = random.InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    // A negative x adds 1 and a negative y adds 2, so the four sign combinations get indexes 0 to
    // 3.
    ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
  }
  // An even spread puts about 1000 points in each quadrant.
  for (int count : quadrants) EXPECT_GT(count, 850);
}

TEST(Random, GlobalSourceIsOneObjectAndSeedable) {
  Random& global = GlobalRandom();
  EXPECT_EQ(&global, &GlobalRandom());
  // Other code may have drawn from the shared object already, so it is seeded before comparing. It
  // stays in this state after the test.
  global.Seed(11);
  Random local(11);
  EXPECT_EQ(global.NextU64(), local.NextU64());
}

}  // namespace
}  // namespace engine
