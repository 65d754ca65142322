// The generator's own random numbers: a fixed algorithm (splitmix64) and our
// own mappings to ranges, so a seed gives the same layouts on every compiler
// and standard library.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace sl::levelgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // A generator of its own for one level: the same level comes out the same
  // whatever the rules say about the others.
  static Rng For(std::uint64_t seed, std::uint64_t stream, std::uint64_t variant = 0) {
    Rng r(seed ^ (stream * 0x9E3779B97F4A7C15ull) ^ (variant * 0xC2B2AE3D27D4EB4Full));
    r.Next();
    return r;
  }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform whole number in [lo, hi].
  int Int(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool Chance(double p) { return Unit() < p; }

  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(Next() % i)]);
  }

 private:
  std::uint64_t state_;
};

}  // namespace sl::levelgen
