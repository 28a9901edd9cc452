// The speaker on SDL's audio device: a band-limited square wave made in the audio callback,
// so a tone sounds on while the program runs, and the output put to rest through long
// waits. No SDL type shows here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace devices {

// A wait for input that a tone's end may cut short: false when input came first.
class InputWait {
 public:
  virtual ~InputWait() = default;
  virtual bool waitForInputUntil(int64_t deadlineMicros) = 0;
};

class SdlTone {
 public:
  SdlTone() = default;
  ~SdlTone();
  SdlTone(const SdlTone&) = delete;
  SdlTone& operator=(const SdlTone&) = delete;

  // Opens the default output; false and a reason when there is none (tones are then silent).
  bool open(std::string& error);
  // Opens the output the first time only, with one line on stderr when there is none: the
  // window calls it after its first frame, as finding no sound card can take a tenth of a
  // second.
  void openOnce();

  // Starts the tone (opening the output the first time) and notes when it will have left
  // the output.
  void play(int frequency, int64_t durationMicros);

  // Before a wait on the main thread until `deadlineMicros`: a long wait (a key alone, the
  // 5-second pause) first lets a tone that still sounds play out through `wait`, then puts
  // the output to rest, as its thread would otherwise wake 47 times a second to play
  // silence. False when input ended the playing out, so the wait is over.
  bool restBefore(int64_t deadlineMicros, InputWait& wait);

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
  bool opened_ = false;     // openOnce has run
  bool available_ = false;  // opened once: the output exists
  int64_t quietAt_ = 0;     // steadyMicros() when the last tone has left the output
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
