// Seedable uniform random numbers, the same sequence on every platform and standard library.
//
// Contract: xoshiro256** seeded through splitmix64; the mappings from raw bits to ranges are our
// own (no std::uniform_*_distribution, whose results differ between libraries). Not thread-safe;
// the engine uses it from the main thread only. GlobalRandom() is the engine-wide source.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5eedULL;

  explicit Random(std::uint64_t seed = kDefaultSeed);
  void Seed(std::uint64_t seed);

  std::uint64_t NextU64();
  std::uint32_t NextU32();  // the high half of NextU64

  // Uniform in [a, b] with both ends reachable; a > b gives a value between them as well.
  float Range(float a, float b);
  // Uniform in [a, b); a when b <= a.
  int Range(int a, int b);
  float Value();  // [0, 1], both ends included
  // Uniform over the disc of radius 1 (rejection from the square).
  glm::vec2 InsideUnitCircle();

  // The mappings behind the draws, from one raw 32-bit value: 0 gives a, the maximum gives b
  // (for ints: b − 1, before rejection of the biased tail).
  static float UnitFromBits(std::uint32_t bits);
  static float RangeFromBits(std::uint32_t bits, float a, float b);
  static int RangeFromBits(std::uint32_t bits, int a, int b);

 private:
  std::array<std::uint64_t, 4> state_{};
};

Random& GlobalRandom();

}  // namespace engine
