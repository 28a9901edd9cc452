// The speaker on SDL's audio device: a square wave made in the audio callback, so a tone
// sounds on while the program runs. No SDL type shows here.
#pragma once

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
  // Replaces whatever sounds by a tone of this frequency and length; returns at once.
  void start(int frequency, int64_t durationMicros);

  // Fills one audio buffer: the callback's work, kept apart so it can be tested.
  void fill(int16_t* samples, int count);

  static constexpr int SampleRate = 48'000;
  static constexpr int16_t Amplitude = 6'000;

 private:
  uint32_t device_ = 0;
  // Touched by the callback; changed only under the device lock.
  int frequency_ = 0;
  int64_t samplesLeft_ = 0;
  int64_t phase_ = 0;  // in 1 / (2 * SampleRate) of a period
};

}  // namespace devices
