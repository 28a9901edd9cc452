// The speaker on SDL's audio device: a band-limited square wave made in the audio callback,
// so a tone sounds on while the program runs. No SDL type shows here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace devices {

class SdlTone {
 public:
  SdlTone() = default;
  ~SdlTone();
  SdlTone(const SdlTone&) = delete;
  SdlTone& operator=(const SdlTone&) = delete;

  // Opens the default output; false and a reason when there is none (tones are then silent).
  bool open(std::string& error);
  // Replaces whatever sounds by a tone of this frequency and length; returns at once. An
  // output put to rest is opened again first, which takes about a millisecond.
  void start(int frequency, int64_t durationMicros);
  // Closes the output until the next tone, so that its thread no longer wakes to play
  // silence (pausing it would not stop that). Only while nothing sounds.
  void rest();
  bool resting() const { return device_ == 0; }

  // Fills one audio buffer: the callback's work, kept apart so it can be tested.
  void fill(int16_t* samples, int count);

  // One period of the square wave of this frequency built from its odd harmonics below
  // half the sample rate, so nothing folds back into lower pitches. Peak near Amplitude.
  static constexpr int WaveSize = 2048;
  using Wave = std::array<float, WaveSize>;
  static void buildWave(int frequency, Wave& wave);

  static constexpr int SampleRate = 48'000;
  static constexpr int16_t Amplitude = 6'000;

 private:
  bool openDevice(std::string& error);

  uint32_t device_ = 0;
  bool available_ = false;  // opened once: the output exists
  // The wave being built and the one the callback plays; swapped under the device lock.
  std::array<Wave, 2> waves_{};
  int playing_ = 0;
  int waveFrequency_ = 0;
  // Touched by the callback; changed only under the device lock.
  int64_t samplesLeft_ = 0;
  uint32_t phase_ = 0;  // a period is 2^32
  uint32_t phaseStep_ = 0;
};

}  // namespace devices
