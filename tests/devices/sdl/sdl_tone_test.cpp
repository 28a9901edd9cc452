// The tone's band-limited square wave, and how soon a tone sounds on an output put to rest.
#include "devices/sdl/sdl_tone.h"

#include "devices/sdl/steady_clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

using devices::SdlTone;

// Amplitude of harmonic k in one period of the wave.
double harmonic(const SdlTone::Wave& wave, int k) {
  double re = 0, im = 0;
  for (int i = 0; i < SdlTone::WaveSize; ++i) {
    const double angle = 2.0 * std::numbers::pi * k * i / SdlTone::WaveSize;
    re += wave[static_cast<size_t>(i)] * std::cos(angle);
    im += wave[static_cast<size_t>(i)] * std::sin(angle);
  }
  return 2.0 * std::hypot(re, im) / SdlTone::WaveSize;
}

TEST(ToneWave, OddHarmonicsOfTheSquareWaveUpToHalfTheSampleRateAndNothingAbove) {
  const double fundamental = 4.0 / std::numbers::pi * SdlTone::Amplitude;
  struct Case {
    int frequency, highest;  // the highest odd harmonic below 24 kHz
  };
  for (const Case c : {Case{1000, 23}, Case{15000, 1}, Case{440, 53}}) {
    SdlTone::Wave wave;
    SdlTone::buildWave(c.frequency, wave);
    for (int k = 1; k <= c.highest + 4; ++k) {
      const double want = k % 2 == 1 && k <= c.highest ? fundamental / k : 0.0;
      EXPECT_NEAR(harmonic(wave, k), want, 0.5) << c.frequency << " Hz, harmonic " << k;
    }
  }
}

TEST(ToneWave, SoundsForItsLengthThenSilenceAndGoesOnAcrossBuffers) {
  SdlTone tone;              // not opened: fill is the audio callback's work
  tone.start(1000, 10'000);  // 10 ms: 480 samples, ten periods of 48
  std::vector<int16_t> buffer(1000, 1);
  tone.fill(buffer.data(), 600);
  tone.fill(buffer.data() + 600, 400);
  for (int i = 0; i < 480; ++i) {
    const int inPeriod = i % 48;
    // High in the first half of each period, low in the second, away from the edges.
    const int16_t sample = buffer[static_cast<size_t>(i)];
    if (inPeriod >= 3 && inPeriod <= 21) {
      ASSERT_GT(sample, 4000) << i;
    }
    if (inPeriod >= 27 && inPeriod <= 45) {
      ASSERT_LT(sample, -4000) << i;
    }
    if (i >= 48) {
      ASSERT_NEAR(sample, buffer[static_cast<size_t>(i - 48)], 4) << i;
    }
  }
  for (int i = 480; i < 1000; ++i) ASSERT_EQ(buffer[static_cast<size_t>(i)], 0) << i;

  // A new tone replaces the one sounding: 15 kHz is a plain sine of the square wave's
  // fundamental, 30 periods in 96 samples.
  tone.start(15'000, 1'000'000);
  tone.fill(buffer.data(), 96);
  double re = 0, im = 0, energy = 0;
  for (int i = 0; i < 96; ++i) {
    const double v = buffer[static_cast<size_t>(i)],
                 angle = 2.0 * std::numbers::pi * 15'000.0 * i / 48'000.0;
    re += v * std::cos(angle);
    im += v * std::sin(angle);
    energy += v * v;
  }
  const double amplitude = 2.0 * std::hypot(re, im) / 96;
  EXPECT_NEAR(amplitude, 4.0 / std::numbers::pi * SdlTone::Amplitude, 20.0);
  EXPECT_NEAR(energy / 96, amplitude * amplitude / 2, amplitude * amplitude / 200);  // nothing else
  EXPECT_TRUE(tone.resting());                                                       // never opened
}

// SDL's disk output writes what the device plays to a file, in real time; the output is put
// to rest as the window does in a long wait, and a tone asked for must then be in the file.
TEST(ToneOutput, ATonePutToRestSoundsAgain) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("life-tone-" + std::to_string(now));
  ASSERT_TRUE(std::filesystem::create_directory(dir));
  const std::string file = (dir / "audio.raw").string();
  // SDL's own environment calls, which every system has.
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  struct CleanUp {
    std::filesystem::path dir;
    ~CleanUp() {
      SDL_setenv("SDL_AUDIODRIVER", "", 1);
      SDL_setenv("SDL_DISKAUDIOFILE", "", 1);
      SDL_Quit();
      std::filesystem::remove_all(dir);
    }
  } cleanUp{dir};
  {
    SdlTone tone;
    std::string error;
    ASSERT_TRUE(tone.open(error)) << error;
    // SDL opens the file on Windows without sharing it, so nothing can watch it filling.
    if (!std::ifstream(file, std::ios::binary).is_open())
      GTEST_SKIP() << "SDL's disk output keeps " << file << " to itself while it plays";
    EXPECT_FALSE(tone.resting());
    tone.rest();
    ASSERT_TRUE(tone.resting());
    const auto asked = std::chrono::steady_clock::now();
    tone.start(1000, 200'000);
    EXPECT_FALSE(tone.resting());
    bool sounded = false;
    auto heard = asked;
    while (!sounded && std::chrono::steady_clock::now() - asked < std::chrono::seconds(2)) {
      std::ifstream in(file, std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
      for (size_t i = 0; i + 1 < bytes.size() && !sounded; i += 2)
        sounded = bytes[i] != 0 || bytes[i + 1] != 0;
      heard = std::chrono::steady_clock::now();
      if (!sounded) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(sounded) << "no tone in " << file;
    // How soon is a figure, not a check: a loaded machine delays the file's writer.
    RecordProperty(
        "micros_to_sound",
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::microseconds>(heard - asked).count()));
  }
}

}  // namespace

namespace devices {
namespace {

// A wait that notes its deadline and either sleeps to it or is cut short by input.
class NotedWait final : public InputWait {
 public:
  bool inputComes = false;
  int waits = 0;
  int64_t until = 0;
  bool waitForInputUntil(int64_t deadlineMicros) override {
    ++waits;
    until = deadlineMicros;
    if (inputComes) return false;
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::microseconds(deadlineMicros)));
    return true;
  }
};

// The output rests only through a long wait and only once the last tone has played out;
// input during the playing out ends the wait with the output still open.
TEST(ToneRest, ALongWaitPlaysTheToneOutThenRestsUnlessInputComesFirst) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct CleanUp {
    ~CleanUp() {
      SDL_setenv("SDL_AUDIODRIVER", "", 1);
      SDL_Quit();
    }
  } cleanUp;
  SdlTone tone;
  NotedWait wait;
  EXPECT_TRUE(tone.restBefore(steadyMicros() + 5'000'000, wait));  // never opened: at rest
  EXPECT_EQ(wait.waits, 0);

  tone.play(1000, 100'000);
  ASSERT_FALSE(tone.resting()) << "no dummy audio output";
  const int64_t played = steadyMicros();
  EXPECT_TRUE(tone.restBefore(played + 500'000, wait));  // a short wait: the output stays
  EXPECT_EQ(wait.waits, 0);
  EXPECT_FALSE(tone.resting());

  wait.inputComes = true;
  const int64_t deadline = steadyMicros() + 5'000'000;
  EXPECT_FALSE(tone.restBefore(deadline, wait));
  EXPECT_EQ(wait.waits, 1);
  // The tone's end and the output's lag, not the wait's deadline.
  EXPECT_GE(wait.until, played + 100'000);
  EXPECT_LT(wait.until, deadline);
  EXPECT_FALSE(tone.resting());

  wait.inputComes = false;
  EXPECT_TRUE(tone.restBefore(steadyMicros() + 5'000'000, wait));
  EXPECT_TRUE(tone.resting());
  const int waitsBefore = wait.waits;
  EXPECT_TRUE(tone.restBefore(steadyMicros() + 5'000'000, wait));
  EXPECT_EQ(wait.waits, waitsBefore);
}

}  // namespace
}  // namespace devices
