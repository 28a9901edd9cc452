// The Platform facade: keys, waits, numeric input, clock, tone and random over one Device.
#include "platform/platform.h"

namespace platform {

Platform::Platform(Device& device)
    : device_(device), clock_(device), editorKeys_(*this), lineInput_(screen_, editorKeys_) {}

Screen& Platform::screen() { return screen_; }

void Platform::presentIfChanged() {
  if (screen_.dirty().empty()) return;
  device_.present(screen_);
  screen_.clearDirty();
}

void Platform::takeDeviceKeys() {
  KeyText key;
  // A full queue drops the newest keys, as a full keyboard buffer does.
  while (device_.nextKey(key)) keys_.push(key);
  if (device_.quitRequested()) throw ProgramExit{0};
}

KeyText Platform::pollKey() {
  presentIfChanged();
  takeDeviceKeys();
  KeyText key;
  keys_.pop(key);
  return key;
}

void Platform::idle() {
  presentIfChanged();
  device_.waitUntil(clock_.nextTickDeadline());
}

float Platform::inputNumber(std::string_view promptCp852) { return lineInput_.inputNumber(promptCp852); }

float Platform::clockSeconds() { return clock_.clockSeconds(); }

void Platform::playTone(int16_t frequency, float durationTicks) {
  const int64_t duration = ToneScheduler::durationMicros(durationTicks);
  if (!ToneScheduler::soundable(frequency, duration)) return;
  // Wait out the tone that still sounds; the window stays live and typed keys are kept.
  while (tones_.sounding(device_.nowMicros())) {
    presentIfChanged();
    takeDeviceKeys();
    device_.waitUntil(tones_.endMicros());
  }
  device_.startTone(frequency, duration);
  tones_.started(device_.nowMicros(), duration);
}

float Platform::randomUnit() { return random_.unit(); }

void Platform::seedRandom(float clockValue) { random_.seed(clockValue); }

void Platform::endProgram() { throw ProgramExit{0}; }

}  // namespace platform
