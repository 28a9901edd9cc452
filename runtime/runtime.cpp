// The runtime facade: keys, waits, numeric input, clock, tone and random over one Device.
#include "runtime/runtime.h"

namespace runtime {

Runtime::Runtime(Device& device)
    : device_(device), clock_(device), editorKeys_(*this), lineInput_(screen_, editorKeys_) {}

Screen& Runtime::screen() { return screen_; }

void Runtime::presentIfChanged() {
  if (!screen_.changed()) return;
  device_.present(screen_);
  screen_.clearDirty();
}

void Runtime::takeDeviceKeys() {
  KeyText key;
  // A full queue drops the newest keys, as a full keyboard buffer does.
  while (device_.nextKey(key)) keys_.push(key);
  if (device_.quitRequested()) throw ProgramExit{0};
}

KeyText Runtime::pollKey() {
  presentIfChanged();
  takeDeviceKeys();
  KeyText key;
  keys_.pop(key);
  return key;
}

void Runtime::idle() {
  presentIfChanged();
  device_.waitUntil(clock_.nextTickDeadline());
}

void Runtime::expectKeys(KeyWait wait) {
  if (keyWait_ == static_cast<int>(wait)) return;
  keyWait_ = static_cast<int>(wait);
  device_.waitingFor(wait);
}

float Runtime::inputNumber(std::string_view promptCp852) {
  expectKeys(KeyWait::Line);
  return lineInput_.inputNumber(promptCp852);
}

void Runtime::idleUntilKey() {
  presentIfChanged();
  device_.waitUntil(NoDeadline);
}

void Runtime::idleUntilClockPast(float start, float seconds) {
  presentIfChanged();
  device_.waitUntil(clock_.deadlinePast(start, seconds));
}

float Runtime::clockSeconds() { return clock_.clockSeconds(); }

void Runtime::playTone(int16_t frequency, float durationTicks) {
  const int64_t duration = ToneTiming::durationMicros(durationTicks);
  if (!ToneTiming::soundable(frequency, duration)) return;
  // Wait out the tone that still sounds; the window stays live and typed keys are kept.
  while (tones_.sounding(device_.nowMicros())) {
    presentIfChanged();
    takeDeviceKeys();
    device_.waitUntil(tones_.endMicros());
  }
  device_.startTone(frequency, duration);
  tones_.started(device_.nowMicros(), duration);
}

float Runtime::randomUnit() { return random_.unit(); }

void Runtime::seedRandom(float clockValue) { random_.seed(clockValue); }

void Runtime::endProgram() { throw ProgramExit{0}; }

}  // namespace runtime
