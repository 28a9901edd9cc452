// Band-limited square-wave tones on SDL's audio device, closed through long silent waits.
#include "devices/sdl/sdl_tone.h"

#include <SDL.h>

#include "devices/sdl/quiet_stderr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "devices/sdl/steady_clock.h"
#include "i18n/translate.h"

namespace devices {

namespace {

void onAudio(void* userdata, Uint8* stream, int length) {
  static_cast<SdlTone*>(userdata)->fill(reinterpret_cast<int16_t*>(stream), length / 2);
}

}  // namespace

SdlTone::~SdlTone() {
  if (closer_.joinable()) {
    {
      const std::lock_guard lock(closeLock_);
      stopping_ = true;
    }
    closeWake_.notify_one();
    closer_.join();
  }
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlTone::closeLoop() {
  std::unique_lock lock(closeLock_);
  for (;;) {
    closeWake_.wait(lock, [this] { return closing_ != 0 || stopping_; });
    if (closing_ == 0) return;
    const uint32_t device = toClose_[0];
    lock.unlock();
    SDL_CloseAudioDevice(device);
    lock.lock();
    std::copy(toClose_.begin() + 1, toClose_.end(), toClose_.begin());
    --closing_;
  }
}

bool SdlTone::closeElsewhere(uint32_t device) {
  {
    const std::lock_guard lock(closeLock_);
    if (closing_ == static_cast<int>(toClose_.size())) return false;
    toClose_[static_cast<size_t>(closing_++)] = device;
  }
  // Made with the first rest, before any running loop: the thread then waits on its own.
  if (!closer_.joinable()) closer_ = std::thread([this] { closeLoop(); });
  closeWake_.notify_one();
  return true;
}

bool SdlTone::open(std::string& error) {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (!openDevice(error)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  available_ = true;
  driver_ = SDL_GetCurrentAudioDriver();
  return true;
}

void SdlTone::openOnce() {
  if (opened_) return;
  opened_ = true;
  std::string reason;
  if (!open(reason))
    std::fprintf(
        stderr, "%s\n",
        i18n::format(_("life: no audio device (%s); running without sound"), reason.c_str())
            .c_str());
}

void SdlTone::play(int frequency, int64_t durationMicros) {
  openOnce();
  start(frequency, durationMicros);
  // The output plays about one buffer behind: the tone is out a little after it ends.
  constexpr int64_t OutputLag = 60'000;
  quietAt_ = steadyMicros() + durationMicros + OutputLag;
}

bool SdlTone::restBefore(int64_t deadlineMicros, InputWait& wait) {
  constexpr int64_t LongWait = 1'000'000;
  if (resting() || deadlineMicros - steadyMicros() <= LongWait) return true;
  // A wait may end a little before its deadline (under wine the tone test's sleep did):
  // what is left is waited again.
  for (int64_t now = steadyMicros(); now < quietAt_; now = steadyMicros()) {
    if (now >= deadlineMicros) return true;  // the deadline came first: still playing out
    if (!wait.waitForInputUntil(std::min(quietAt_, deadlineMicros))) return false;
  }
  // The next tone opens it again within a millisecond.
  rest();
  return true;
}

bool SdlTone::openDevice(std::string& error) {
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  // About 21 ms: a one-tick beep starts without a noticeable lag.
  want.samples = 1024;
  want.callback = onAudio;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlTone::rest() {
  // With too many closes still under way this one stays open until the next long wait.
  if (device_ == 0 || !closeElsewhere(device_)) return;
  device_ = 0;
}

bool SdlTone::reopenAfterLoss() {
  constexpr int64_t RetryMicros = 1'000'000;
  const int64_t now = steadyMicros();
  if (lost_ && now - lastTry_ < RetryMicros) return false;
  lastTry_ = now;
  std::string reason;
  bool back = false;
  {
    // The sound library's connection to the server went with it: the audio starts afresh on
    // the same driver (no other one it would fall back on), once the closing thread holds no
    // device of it.
    bool idle;
    {
      const std::lock_guard lock(closeLock_);
      idle = closing_ == 0;
    }
    if (idle) {
      const QuietStderr quiet;
      SDL_AudioQuit();
      if (SDL_AudioInit(driver_.c_str()) != 0) {
        reason = SDL_GetError();
      } else {
        back = openDevice(reason);
      }
    } else {
      reason = _("the last output is still being closed");
    }
  }
  if (back && lost_) {
    std::fprintf(stderr, "%s\n", _("life: the sound is back"));
    lost_ = false;
  } else if (!back) {
    sayLost(reason);
  }
  return back;
}

void SdlTone::sayLost(const std::string& reason) {
  if (lost_) return;
  lost_ = true;
  std::fprintf(stderr, "%s\n",
               i18n::format(_("life: the sound went away (%s); tones are silent until it is back"),
                            reason.c_str())
                   .c_str());
}

void SdlTone::buildWave(int frequency, Wave& wave) {
  wave.fill(0.0f);
  if (frequency <= 0) return;
  // Each odd harmonic k contributes (4 / pi) sin(k x) / k; its samples over the period come
  // from turning a unit vector by k / WaveSize of a turn at a time.
  constexpr double Nyquist = SampleRate / 2.0;
  const double scale = 4.0 / std::numbers::pi * Amplitude;
  for (int k = 1; static_cast<double>(k) * frequency < Nyquist; k += 2) {
    const double angle = 2.0 * std::numbers::pi * k / WaveSize;
    const double turnCos = std::cos(angle), turnSin = std::sin(angle);
    double c = 1.0, s = 0.0;
    const double weight = scale / k;
    for (int i = 0; i < WaveSize; ++i) {
      wave[static_cast<size_t>(i)] += static_cast<float>(weight * s);
      const double nextC = c * turnCos - s * turnSin;
      s = s * turnCos + c * turnSin;
      c = nextC;
    }
  }
}

void SdlTone::start(int frequency, int64_t durationMicros) {
  // Built outside the lock, so the callback is never held up for it.
  const int next = 1 - playing_;
  if (frequency != waveFrequency_) buildWave(frequency, waves_[static_cast<size_t>(next)]);
  // SDL stops a device whose output went away (the server stopped): it is given up, and the
  // tone tries the output again.
  if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED &&
      closeElsewhere(device_)) {
    device_ = 0;
    sayLost(_("its output stopped"));
    lastTry_ = 0;
    reopenAfterLoss();
  } else if (device_ == 0 && available_) {
    std::string ignored;
    if (lost_ || !openDevice(ignored)) reopenAfterLoss();
  }
  // Without a device nothing calls fill, so the tone is silent.
  if (device_ != 0) SDL_LockAudioDevice(device_);
  if (frequency != waveFrequency_) {
    playing_ = next;
    waveFrequency_ = frequency;
  }
  // The phase runs on from the last tone, so tones back to back join without a click.
  samplesLeft_ = durationMicros * SampleRate / 1'000'000;
  phaseStep_ = static_cast<uint32_t>(
      std::llround(static_cast<double>(frequency) / SampleRate * 4294967296.0));
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlTone::fill(int16_t* samples, int count) {
  const Wave& wave = waves_[static_cast<size_t>(playing_)];
  constexpr int IndexShift = 32 - 11;
  static_assert(WaveSize == 1 << 11);
  for (int i = 0; i < count; ++i) {
    if (samplesLeft_ <= 0) {
      samples[i] = 0;
      continue;
    }
    --samplesLeft_;
    // Linear interpolation between the two nearest points of the period.
    const uint32_t at = phase_ >> IndexShift;
    const float fraction =
        static_cast<float>(phase_ & ((1u << IndexShift) - 1)) * (1.0f / (1u << IndexShift));
    const float a = wave[at], b = wave[(at + 1) & (WaveSize - 1)];
    samples[i] = static_cast<int16_t>(std::lrint(a + (b - a) * fraction));
    phase_ += phaseStep_;
  }
}

}  // namespace devices
