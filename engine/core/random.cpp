/*
 * Generates pseudo-random numbers with xoshiro256**, seeded through splitmix64. NextU32 takes the
 * upper half of one NextU64 step, and the FromBits functions map those 32 bits to a float or an
 * integer without touching the generator's state. Equal seeds therefore give equal NextU64
 * sequences.
 */
#include "engine/core/random.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

// Advances x as well as returning a mixed word, so repeated calls on one variable give successive
// words.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  // splitmix64 never yields four zero words in a row, so the state is never the stuck all-zero one.
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t Random::NextU64() {
  // The result and t both need the old state_[1], so they are taken before the update. The xors
  // below build on each other, and reordering them changes the sequence.
  const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

std::uint32_t Random::NextU32() { return static_cast<std::uint32_t>(NextU64() >> 32); }

// Both ends can be reached: bits 0 gives 0 and the largest value gives 1.
float Random::UnitFromBits(std::uint32_t bits) {
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
}

float Random::RangeFromBits(std::uint32_t bits, float a, float b) {
  const double u = static_cast<double>(bits) / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
  // The weighted form hits a and b exactly at the ends, which a + (b - a) * u does not always.
  const double value = static_cast<double>(a) * (1.0 - u) + static_cast<double>(b) * u;
  float result = static_cast<float>(value);
  // The bounds may come in either order, so they are sorted before clamping away any rounding past
  // an end.
  const float low = a < b ? a : b;
  const float high = a < b ? b : a;
  if (result < low) result = low;
  if (result > high) result = high;
  return result;
}

int Random::RangeFromBits(std::uint32_t bits, int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Scales the bits to 0..span-1, so b itself is excluded: for 0 to 10, bits 0x80000000 give 5.
  const std::uint64_t offset = (static_cast<std::uint64_t>(bits) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

float Random::Range(float a, float b) {
  // Returns before drawing, so the generator does not advance; the same holds for an empty integer
  // range.
  if (!std::isfinite(a) || !std::isfinite(b)) {
    log::Warning("Random.Range: bounds {0} and {1} must be finite; returning {0}", a, b);
    return a;
  }
  return RangeFromBits(NextU32(), a, b);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Lemire's multiply-shift with rejection of the short tail, so every value is equally likely.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  std::uint32_t bits = NextU32();
  auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) * span);
  // The threshold is smaller than span, so the slow remainder is needed only in this case. For
  // span 10 it is 6, and low words 0 to 5 are drawn again.
  if (low < span) {
    const auto threshold = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % span);
    while (low < threshold) {
      bits = NextU32();
      low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) * span);
    }
  }
  return RangeFromBits(bits, a, b);
}

float Random::Value() { return UnitFromBits(NextU32()); }

glm::vec2 Random::InsideUnitCircle() {
  // Points in the square's corners are thrown away, which keeps the disc evenly covered. About 79%
  // of tries pass, so the number of draws varies per call.
  for (;;) {
    const glm::vec2 p(RangeFromBits(NextU32(), -1.0f, 1.0f), RangeFromBits(NextU32(), -1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

// Callers share one sequence, so an extra draw in one place shifts the values seen everywhere
// else.
Random& GlobalRandom() {
  static Random random;
  return random;
}

}  // namespace engine
