#pragma once

#include <cstdint>

namespace gen {

/// A small permuted congruential generator (PCG32). The tools use it instead of <random>'s
/// distributions because those may differ between standard libraries, and the generated assets
/// must come out byte for byte the same wherever the tools are built.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(0) {
    next();
    state_ += seed;
    next();
  }

  /// A uniformly distributed 32-bit value.
  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
  }

  /// A value in [0, 1).
  double uniform() { return next() * (1.0 / 4294967296.0); }

  /// A value in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  /// An integer in [lo, hi] (both included).
  int between(int lo, int hi) {
    const auto span = static_cast<std::uint32_t>(hi - lo + 1);
    return lo + static_cast<int>(next() % span);
  }

  /// True with the given probability.
  bool chance(double p) { return uniform() < p; }

 private:
  std::uint64_t state_;
};

}  // namespace gen
