// The random source: xoshiro128** with 24-bit single-precision draws, seeded from a clock value.
#pragma once

#include <array>
#include <cstdint>

namespace runtime {

class RandomGenerator {
 public:
  RandomGenerator() { seed(0.0f); }

  // Restarts the sequence; the same value (bit for bit) gives the same sequence.
  void seed(float clockValue);
  // Uniform in [0, 1) in steps of 2^-24; never 1.
  float unit();
  uint32_t next();

 private:
  std::array<uint32_t, 4> state_{};
};

}  // namespace runtime
