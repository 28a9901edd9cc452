// A Device for tests and tools: a virtual clock that jumps instead of sleeping,
// a script of timed input events, a record of tones and a count of presented frames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device.h"
#include "runtime/game_clock.h"
#include "runtime/input_event.h"
#include "runtime/key_text.h"

namespace devices {

// Thrown from waitUntil when the script has run out (see HeadlessDevice::stopAt).
struct HeadlessStop {
  int64_t atMicros = 0;
};

class HeadlessDevice final : public runtime::Device {
 public:
  struct Tone {
    int frequency = 0;
    int64_t startMicros = 0;
    int64_t durationMicros = 0;
  };

  static constexpr int64_t MicrosPerSecond = 1'000'000;
  // Time of day in microseconds since midnight.
  static constexpr int64_t timeOfDay(int hours, int minutes, int seconds, int64_t micros = 0) {
    return ((int64_t{hours} * 60 + minutes) * 60 + seconds) * MicrosPerSecond + micros;
  }

  HeadlessDevice();  // virtual time 0, time of day 12:00:00.000000

  // The time of day right now; it then runs on with the virtual clock, wrapping at midnight.
  void setTimeOfDay(int64_t microsSinceMidnight);

  // Input script. Events are delivered in time order (same time: in the order added).
  void sendInput(const runtime::InputEvent& event, int64_t atMicros);
  void sendInputAfter(const runtime::InputEvent& event, int64_t delayMicros = 0) {
    sendInput(event, now_ + delayMicros);
  }
  void pressKey(runtime::KeyText key, int64_t atMicros) {
    sendInput(runtime::InputEvent::ofKey(key), atMicros);
  }
  // One key per byte (code page 852), the first at atMicros and each next gapMicros later.
  // Keys due together all arrive at the next poll, so more than 15 of them overflow the queue.
  void typeText(std::string_view cp852, int64_t atMicros, int64_t gapMicros = 0);
  void pressKeyAfter(runtime::KeyText key, int64_t delayMicros = 0) {
    pressKey(key, now_ + delayMicros);
  }
  void typeTextAfter(std::string_view cp852, int64_t delayMicros = 0, int64_t gapMicros = 0) {
    typeText(cp852, now_ + delayMicros, gapMicros);
  }
  int pendingInputs() const { return static_cast<int>(script_.size() - nextScripted_); }

  // Stopping: waitUntil throws HeadlessStop once the virtual clock would reach the stop
  // time. With no stop time set it throws when asked to wait with no scripted key left.
  void stopAt(int64_t micros) { stopAt_ = micros; }
  void clearStop() { stopAt_ = -1; }

  // Moves the virtual clock on without a wait (never backwards).
  void advanceTo(int64_t micros);
  void advanceBy(int64_t micros) { advanceTo(now_ + micros); }

  // The window closed (status 0) or lost (another status): from now on every poll says so.
  void requestQuit(int status = 0) {
    quit_ = true;
    quitStatus_ = status;
  }

  // A file dropped on the window now; the program decides whether it takes it.
  void dropFile(const std::string& path) { sendInputAfter(runtime::InputEvent::droppedFile(path)); }
  // The board the program says is shown, as text; empty when no board is shown.
  std::string shownBoardText() const { return board_ != nullptr ? board_->text() : std::string(); }
  bool boardShown() const { return board_ != nullptr; }
  const std::vector<std::string>& problems() const { return problems_; }
  const std::vector<std::string>& notices() const { return notices_; }

  // Records.
  const std::vector<Tone>& tones() const { return tones_; }
  int64_t frameCount() const { return frames_; }
  int64_t waitCount() const { return waits_; }
  // When kept, the palette indices of the last presented frame, row-major.
  void keepFrames(bool keep) { keepFrames_ = keep; }
  const std::vector<uint8_t>& lastFrame() const { return lastFrame_; }
  int lastFrameWidth() const { return lastFrameWidth_; }
  int lastFrameHeight() const { return lastFrameHeight_; }

  // Device.
  void present(const runtime::Screen& screen) override;
  bool nextInput(runtime::InputEvent& event) override;
  int64_t nowMicros() override { return now_; }
  int64_t microsSinceMidnight() override;
  void waitUntil(int64_t deadlineMicros) override;
  void startTone(int frequency, int64_t durationMicros) override;
  void waitingFor(runtime::KeyWait wait, const runtime::ShownBoard* board) override {
    (void)wait;
    board_ = board;
  }
  void reportProblem(std::string_view line) override { problems_.emplace_back(line); }
  void showNotice(std::string_view line) override { notices_.emplace_back(line); }

 private:
  struct ScriptedInput {
    int64_t atMicros = 0;
    runtime::InputEvent event;
  };

  int64_t now_ = 0;
  int64_t dayStart_ = timeOfDay(12, 0, 0);  // time of day at virtual time 0
  int64_t stopAt_ = -1;
  bool quit_ = false;
  int quitStatus_ = 0;
  std::vector<ScriptedInput> script_;
  size_t nextScripted_ = 0;
  std::vector<Tone> tones_;
  int64_t frames_ = 0;
  int64_t waits_ = 0;
  bool keepFrames_ = false;
  std::vector<uint8_t> lastFrame_;
  int lastFrameWidth_ = 0;
  int lastFrameHeight_ = 0;
  const runtime::ShownBoard* board_ = nullptr;
  std::vector<std::string> problems_;
  std::vector<std::string> notices_;
};

}  // namespace devices
