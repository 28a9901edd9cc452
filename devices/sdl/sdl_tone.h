// The speaker on SDL's audio device: a band-limited square wave made in the audio callback,
// so a tone sounds on while the program runs, and the output put to rest through long
// waits. No SDL type shows here.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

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
  // output put to rest is opened again first, which takes about a millisecond. An output
  // that went away (the sound server stopped) is tried again, at most once a second, and
  // its going and its return are said once each on stderr.
  void start(int frequency, int64_t durationMicros);
  // Closes the output until the next tone, so that its thread no longer wakes to play
  // silence (pausing it would not stop that). Only while nothing sounds. The closing is
  // done on a thread of its own: a sound server may take a second over it.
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
  // The output is back when true; says so, or says once that it is gone.
  bool reopenAfterLoss();
  // Says once, until the output is back, that it went away and why.
  void sayLost(const std::string& reason);
  // Hands the device to the closing thread; false when it has too many still to close.
  bool closeElsewhere(uint32_t device);
  void closeLoop();

  uint32_t device_ = 0;
  bool opened_ = false;     // openOnce has run
  bool available_ = false;  // opened once: the output exists
  bool lost_ = false;       // the output went away: tried again at most once a second
  int64_t lastTry_ = 0;     // steadyMicros() of the last try while lost
  std::string driver_;      // SDL's audio driver the output was found on
  int64_t quietAt_ = 0;     // steadyMicros() when the last tone has left the output
  // The wave being built and the one the callback plays; swapped under the device lock.
  std::array<Wave, 2> waves_{};
  int playing_ = 0;
  int waveFrequency_ = 0;
  // Touched by the callback; changed only under the device lock.
  int64_t samplesLeft_ = 0;
  uint32_t phase_ = 0;  // a period is 2^32
  uint32_t phaseStep_ = 0;

  // The closing thread: sleeps until a device is handed to it.
  std::thread closer_;
  std::mutex closeLock_;
  std::condition_variable closeWake_;
  // Handed over, not yet closed (the first one being closed), in order.
  std::array<uint32_t, 4> toClose_{};
  int closing_ = 0;
  bool stopping_ = false;
};

}  // namespace devices
