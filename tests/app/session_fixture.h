// Whole sessions of the program on the headless device, with a scripted person at the
// keyboard: each step waits until the program is at a given place, then acts (types keys,
// checks the screen). Every board generation is logged with the time it was shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "devices/headless/headless_device.h"
#include "runtime/key_text.h"
#include "runtime/runtime.h"
#include "tests/support/timing.h"
#include "tests/support/watched_device.h"

namespace apptest {

class SessionTest : public testing::Test {
 protected:
  struct Shown {
    int16_t generation;
    int64_t micros;           // virtual time of the first wait on it
    int64_t timeOfDayMicros;  // the time of day then
  };

  SessionTest() {
    device.beforeWait = [this] { onWait(); };
    // A safety net: a step that is never reached ends the run instead of waiting for ever.
    device.inner.stopAt(30 * 60 * support::Second);
  }

  // When the program waits and `when` holds, `act` runs once; steps run in order.
  void then(std::function<bool()> when, std::function<void()> act) {
    steps_.push_back({std::move(when), std::move(act)});
  }
  void type(std::function<bool()> when, std::string cp852) {
    then(std::move(when), [this, text = std::move(cp852)] { device.inner.typeTextAfter(text); });
  }
  void press(std::function<bool()> when, runtime::KeyText key) {
    then(std::move(when), [this, key] { device.inner.pressKeyAfter(key); });
  }
  // The help screen's key and an accepted probability: the board comes up as generation 1.
  void startBoard(std::string probabilityLine = "50\r") {
    press(atHelp(), runtime::KeyText::character(' '));
    type(atPrompt(), std::move(probabilityLine));
  }
  // Stops the run at the next wait once `when` holds.
  void stopWhen(std::function<bool()> when) {
    then(std::move(when), [this] { device.inner.stopAt(device.inner.nowMicros() + 1); });
  }

  std::function<bool()> at(app::Stage screen) const {
    return [this, screen] { return program->stage() == screen; };
  }
  std::function<bool()> atHelp() const { return at(app::Stage::HelpScreen); }
  std::function<bool()> atPrompt() const { return at(app::Stage::ProbabilityPrompt); }
  std::function<bool()> atChart() const { return at(app::Stage::ChartShown); }
  std::function<bool()> atEnd() const { return at(app::Stage::EndScreen); }
  std::function<bool()> atBoard(int generation) const {
    return [this, generation] {
      return program->stage() == app::Stage::BoardRunning &&
             program->state().GenerationNumber == generation;
    };
  }

  // The program's exit status, or -1 when the run was stopped.
  int run() {
    int status = -1;
    try {
      status = program->run();
    } catch (const devices::HeadlessStop&) {}
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted steps were never reached";
    return status;
  }

  const Shown* shown(int index) const {
    return index >= 0 && index < static_cast<int>(shown_.size())
               ? &shown_[static_cast<size_t>(index)]
               : nullptr;
  }
  const std::vector<Shown>& generationsShown() const { return shown_; }
  // Time from the first wait of the index-th logged generation to that of the next.
  int64_t gapAfter(int index) const {
    return shown_.at(static_cast<size_t>(index) + 1).micros -
           shown_.at(static_cast<size_t>(index)).micros;
  }
  int lastShownIndex() const { return static_cast<int>(shown_.size()) - 1; }

  runtime::Screen& screen() { return runtime->screen(); }
  const app::Session& session() const { return program->session(); }

  devices::HeadlessDevice headless;
  support::WatchedDevice device{headless};
  std::unique_ptr<runtime::Runtime> runtime = std::make_unique<runtime::Runtime>(device);
  std::unique_ptr<app::Program> program = std::make_unique<app::Program>(*runtime);

 private:
  struct Step {
    std::function<bool()> when;
    std::function<void()> act;
  };

  void onWait() {
    if (program->stage() == app::Stage::BoardRunning) {
      const int16_t generation = program->state().GenerationNumber;
      if (shown_.empty() || shown_.back().generation != generation || boardLeft_) {
        shown_.push_back(
            {generation, device.inner.nowMicros(), device.inner.microsSinceMidnight()});
      }
      boardLeft_ = false;
    } else {
      boardLeft_ = true;
    }
    // Run the steps that are due, but none after one that typed keys: those must reach
    // the program before the next condition is looked at.
    while (!steps_.empty() && device.inner.pendingInputs() == 0 && steps_.front().when()) {
      const Step step = std::move(steps_.front());
      steps_.pop_front();
      step.act();
    }
  }

  std::deque<Step> steps_;
  std::vector<Shown> shown_;
  bool boardLeft_ = true;
};

}  // namespace apptest
