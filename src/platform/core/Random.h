// The one random generator of the game. Seedable, so a headless run is
// reproducible from its seed and its input.
#pragma once

#include <cstdint>
#include <random>

namespace sl {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();
  // Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float Value();
  static std::mt19937_64& Engine();
};

}  // namespace sl
