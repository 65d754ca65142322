#include "platform/core/Random.h"

namespace sl {
namespace {
struct RandomState {
  std::uint64_t seed = 20261223;
  std::mt19937_64 engine{20261223};
};
RandomState& State() {
  static RandomState s;
  return s;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  State().seed = seed;
  State().engine.seed(seed);
}

std::uint64_t Random::CurrentSeed() { return State().seed; }

std::mt19937_64& Random::Engine() { return State().engine; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Unbiased draw without depending on a library's distribution algorithm,
  // so runs stay identical across standard libraries.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r;
  do {
    r = State().engine();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits give every float step in [0, 1].
  std::uint64_t r = State().engine() >> 40;
  return static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace sl
