// The random source the fill draws from, as a narrow interface so the board can be tested
// with a scripted sequence.
#pragma once

namespace life {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [0, 1), never 1.
  virtual float randomUnit() = 0;
};

}  // namespace life
