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
  if (presentInterval_ > 0) lastPresent_ = device_.nowMicros();
}

void Runtime::presentIfDue() {
  if (presentInterval_ > 0 && screen_.changed() && lastPresent_ != INT64_MIN &&
      device_.nowMicros() - lastPresent_ < presentInterval_) {
    return;  // the changes add up until the next frame is due
  }
  presentIfChanged();
}

void Runtime::takeDeviceInput() {
  while (device_.nextInput(input_)) {
    switch (input_.kind) {
      // A full queue drops the newest keys, as a full keyboard buffer does.
      case InputEvent::Kind::Key: keys_.push(input_.key); break;
      case InputEvent::Kind::Quit: throw ProgramExit{input_.status};
      default:
        if (listener_ != nullptr) listener_->takeInput(input_);
        break;
    }
  }
}

KeyText Runtime::pollKey() {
  takeInput();
  return nextQueuedKey();
}

void Runtime::takeInput() {
  presentIfDue();
  takeDeviceInput();
}

KeyText Runtime::nextQueuedKey() {
  KeyText key;
  keys_.pop(key);
  return key;
}

void Runtime::idle() {
  presentIfChanged();
  device_.waitUntil(clock_.nextTickDeadline());
}

void Runtime::expectKeys(KeyWait wait, const ShownBoard* board) {
  // A pattern loaded on the board (the first drop) changes what its keys offer: told again.
  const bool reloads = board != nullptr && board->reloadsPattern();
  if (keyWait_ == static_cast<int>(wait) && board_ == board && reloads_ == reloads) return;
  keyWait_ = static_cast<int>(wait);
  board_ = board;
  reloads_ = reloads;
  device_.waitingFor(wait, board);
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

void Runtime::idleUntilMicros(int64_t deadlineMicros) {
  presentIfChanged();
  device_.waitUntil(deadlineMicros);
}

float Runtime::clockSeconds() { return clock_.clockSeconds(); }

void Runtime::playTone(int16_t frequency, float durationTicks) {
  const int64_t duration = ToneTiming::durationMicros(durationTicks);
  if (!ToneTiming::soundable(frequency, duration)) return;
  // Wait out the tone that still sounds; the window stays live and typed keys are kept.
  while (tones_.sounding(device_.nowMicros())) {
    presentIfChanged();
    takeDeviceInput();
    device_.waitUntil(tones_.endMicros());
  }
  device_.startTone(frequency, duration);
  tones_.started(device_.nowMicros(), duration);
}

float Runtime::randomUnit() { return random_.unit(); }

void Runtime::seedRandom(float clockValue) { random_.seed(clockValue); }

void Runtime::endProgram() { throw ProgramExit{0}; }

}  // namespace runtime
