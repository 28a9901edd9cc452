// The headless device: virtual time, scripted input, recorded tones and frames.
#include "devices/headless/headless_device.h"

#include <algorithm>

#include "runtime/screen.h"

namespace devices {

HeadlessDevice::HeadlessDevice() {
  // Room for long scripts and sessions, so the running loop allocates nothing.
  script_.reserve(4096);
  tones_.reserve(4096);
  lastFrame_.reserve(static_cast<size_t>(runtime::MaxScreenWidth) * runtime::MaxScreenHeight);
}

// Works back to the time of day at virtual time 0, so that adding now_ gives the value asked for.
// The remainder can be negative, so a day is added and the remainder taken again: at virtual 5 s,
// setting 2 s gives -3 s, stored as 86,397 s.
void HeadlessDevice::setTimeOfDay(int64_t microsSinceMidnight) {
  dayStart_ = ((microsSinceMidnight - now_) % runtime::MicrosPerDay + runtime::MicrosPerDay) %
              runtime::MicrosPerDay;
}

int64_t HeadlessDevice::microsSinceMidnight() { return (dayStart_ + now_) % runtime::MicrosPerDay; }

void HeadlessDevice::sendInput(const runtime::InputEvent& event, int64_t atMicros) {
  // Only the undelivered part is searched, so an event dated in the past still lands at
  // nextScripted_ or later and is not skipped. upper_bound puts equal times after those already
  // there.
  const auto after = std::upper_bound(
      script_.begin() + static_cast<std::ptrdiff_t>(nextScripted_), script_.end(), atMicros,
      [](int64_t at, const ScriptedInput& k) { return at < k.atMicros; });
  script_.insert(after, ScriptedInput{atMicros, event});
}

void HeadlessDevice::typeText(std::string_view cp852, int64_t atMicros, int64_t gapMicros) {
  for (char c : cp852) {
    pressKey(runtime::KeyText::character(static_cast<uint8_t>(c)), atMicros);
    atMicros += gapMicros;
  }
}

void HeadlessDevice::advanceTo(int64_t micros) { now_ = std::max(now_, micros); }

void HeadlessDevice::present(const runtime::Screen& screen) {
  ++frames_;
  if (!keepFrames_) return;
  lastFrameWidth_ = screen.width();
  lastFrameHeight_ = screen.height();
  lastFrame_.assign(screen.pixels(),
                    screen.pixels() + static_cast<size_t>(screen.width()) * screen.height());
}

bool HeadlessDevice::nextInput(runtime::InputEvent& event) {
  // A quit goes ahead of the script and is not used up: each later poll reports it again.
  if (quit_) {
    event = runtime::InputEvent::quit(quitStatus_);
    return true;
  }
  if (nextScripted_ == script_.size() || script_[nextScripted_].atMicros > now_) return false;
  event = script_[nextScripted_++].event;
  return true;
}

void HeadlessDevice::waitUntil(int64_t deadlineMicros) {
  ++waits_;
  const bool inputLeft = nextScripted_ < script_.size();
  // An event already due ends the wait at once, as a real one would.
  if (inputLeft && script_[nextScripted_].atMicros <= now_) return;
  // The clock stays put here, so the caller can poll and find the quit.
  if (quit_ || deadlineMicros <= now_) return;
  if (!inputLeft && stopAt_ < 0) throw HeadlessStop{now_};
  int64_t target = deadlineMicros;
  if (inputLeft) target = std::min(target, script_[nextScripted_].atMicros);
  // A stop at the same time as a key wins: with deadline 100, key 80 and stop 80, the clock goes
  // to 80 and the key stays undelivered.
  if (stopAt_ >= 0 && target >= stopAt_) {
    now_ = std::max(now_, stopAt_);
    throw HeadlessStop{now_};
  }
  now_ = target;
}

void HeadlessDevice::startTone(int frequency, int64_t durationMicros) {
  tones_.push_back(Tone{frequency, now_, durationMicros});
}

}  // namespace devices
