// Square-wave tones on SDL's audio device.
#include "devices/sdl/sdl_tone.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace devices {

namespace {

void onAudio(void* userdata, Uint8* stream, int length) {
  static_cast<SdlTone*>(userdata)->fill(reinterpret_cast<int16_t*>(stream), length / 2);
}

// The sound libraries under SDL print complaints of their own to stderr when there is no
// sound card; the program reports that in one line itself, so they are kept quiet while
// the device is opened.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

SdlTone::~SdlTone() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlTone::open(std::string& error) {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  // About 21 ms: a one-tick beep starts without a noticeable lag, and the audio thread,
  // which runs even in silence, wakes only 47 times a second.
  want.samples = 1024;
  want.callback = onAudio;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlTone::start(int frequency, int64_t durationMicros) {
  // Without a device nothing calls fill, so the tone is silent.
  if (device_ != 0) SDL_LockAudioDevice(device_);
  frequency_ = frequency;
  samplesLeft_ = durationMicros * SampleRate / 1'000'000;
  phase_ = 0;
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlTone::fill(int16_t* samples, int count) {
  constexpr int64_t Period = 2 * int64_t{SampleRate};
  for (int i = 0; i < count; ++i) {
    if (samplesLeft_ <= 0) {
      samples[i] = 0;
      continue;
    }
    --samplesLeft_;
    // High for the first half of each period, low for the second.
    samples[i] = phase_ < SampleRate ? Amplitude : static_cast<int16_t>(-Amplitude);
    phase_ += 2 * int64_t{frequency_};
    if (phase_ >= Period) phase_ -= Period;
  }
}

}  // namespace devices
