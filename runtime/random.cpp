// xoshiro128** seeded through splitmix64 from the bits of a clock value.
#include "runtime/random.h"

#include <bit>
#include <cstring>

namespace runtime {
namespace {

uint64_t splitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::seed(float clockValue) {
  // memcpy, not std::bit_cast: the browser build's standard library lacks it.
  uint32_t bits = 0;
  std::memcpy(&bits, &clockValue, sizeof bits);
  uint64_t mix = bits;
  const uint64_t a = splitMix64(mix);
  const uint64_t b = splitMix64(mix);
  state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32)};
  // xoshiro never leaves the all-zero state; splitmix64 practically never gives it.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t RandomGenerator::next() {
  const uint32_t result = std::rotl(state_[1] * 5, 7) * 9;
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 11);
  return result;
}

float RandomGenerator::unit() {
  // 24 bits fill a float's significand exactly, so the top draw is 1 - 2^-24, never 1.
  return static_cast<float>(next() >> 8) * 0x1p-24f;
}

}  // namespace runtime
