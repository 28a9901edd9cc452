// Stand-ins for the two things the engine asks of the world, the speaker and the random
// source: a tone recorder, a silent speaker, a scripted sequence and a seeded one.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "life/random_source.h"
#include "life/speaker.h"

namespace support {

class ToneRecorder final : public life::Speaker {
 public:
  struct Tone {
    int16_t frequency;
    float duration;
  };
  void playTone(int16_t frequency, float durationTicks) override {
    tones.push_back({frequency, durationTicks});
  }
  std::vector<Tone> tones;
};

class SilentSpeaker final : public life::Speaker {
 public:
  void playTone(int16_t, float) override {}
};

// Draw i (counted from 0) is script(i).
class ScriptedRandom final : public life::RandomSource {
 public:
  explicit ScriptedRandom(std::function<float(int)> script) : script_(std::move(script)) {}
  float randomUnit() override { return script_(draws++); }
  int draws = 0;

 private:
  std::function<float(int)> script_;
};

// A fixed pseudo-random sequence in [0, 1) with 24-bit steps, the same for every seed on
// every machine.
class SeededRandom final : public life::RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  float randomUnit() override { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace support
