// The engine's speaker and random source, served by the runtime: the engine names only its
// own two interfaces and never sees the runtime.
#pragma once

#include <cstdint>

#include "life/random_source.h"
#include "life/speaker.h"
#include "runtime/runtime.h"

namespace app {

class RuntimeSpeaker final : public life::Speaker {
 public:
  explicit RuntimeSpeaker(runtime::Runtime& runtime) : runtime_(runtime) {}
  void playTone(int16_t frequency, float durationTicks) override {
    runtime_.playTone(frequency, durationTicks);
  }

 private:
  runtime::Runtime& runtime_;
};

class RuntimeRandom final : public life::RandomSource {
 public:
  explicit RuntimeRandom(runtime::Runtime& runtime) : runtime_(runtime) {}
  float randomUnit() override { return runtime_.randomUnit(); }

 private:
  runtime::Runtime& runtime_;
};

}  // namespace app
