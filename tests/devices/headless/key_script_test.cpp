// Key scripts: the steps a script reads into, the faults it names by line, and playing
// one into a runtime on the headless device (keys at the waits, runs on the clock, snaps).
#include "devices/headless/key_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/game_clock.h"

namespace devices {
namespace {

using runtime::KeyText;
using Kind = ScriptStep::Kind;

std::string parse(const std::string& script, std::vector<ScriptStep>& steps) {
  std::istringstream in(script);
  return parseKeyScript(in, steps);
}

TEST(KeyScript, ReadsEachKindOfStep) {
  std::vector<ScriptStep> steps;
  ASSERT_EQ(
      parse("# a comment\r\n\n  key Enter  \nkey F12\nkey q\ntype a b \nrun 7\nsnap board_1-b\n",
            steps),
      "");
  ASSERT_EQ(steps.size(), 9u);  // the comment and the blank line are no steps
  EXPECT_EQ(steps[0].input.key, KeyText::character(13));
  EXPECT_EQ(steps[1].input.key, KeyText::scanCode(134));
  EXPECT_EQ(steps[2].input.key, KeyText::character('q'));
  // "type" keeps its text as written, the blank at the end too.
  const char typed[] = {'a', ' ', 'b', ' '};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(steps[3 + static_cast<size_t>(i)].kind, Kind::Input);
    EXPECT_EQ(steps[3 + static_cast<size_t>(i)].input.key,
              KeyText::character(static_cast<uint8_t>(typed[i])));
  }
  EXPECT_EQ(steps[7].kind, Kind::Run);
  EXPECT_EQ(steps[7].ticks, 7);
  EXPECT_EQ(steps[8].kind, Kind::Snap);
  EXPECT_EQ(steps[8].name, "board_1-b");
}

TEST(KeyScript, ReadsThePointerTheWheelAndPause) {
  using Event = runtime::InputEvent;
  using runtime::PointerButton;
  using runtime::PointerPlace;
  std::vector<ScriptStep> steps;
  ASSERT_EQ(parse("press left 0 0\nmove 639 479\nrelease right off\nwheel -3\npause\n", steps), "");
  ASSERT_EQ(steps.size(), 5u);
  for (const ScriptStep& step : steps) EXPECT_EQ(step.kind, Kind::Input);
  EXPECT_EQ(steps[0].input.kind, Event::Kind::PointerPress);
  EXPECT_EQ(steps[0].input.button, PointerButton::Left);
  EXPECT_EQ(steps[0].input.place, PointerPlace::at(0, 0));
  EXPECT_EQ(steps[1].input.kind, Event::Kind::PointerMove);
  EXPECT_EQ(steps[1].input.place, PointerPlace::at(639, 479));
  EXPECT_EQ(steps[2].input.kind, Event::Kind::PointerRelease);
  EXPECT_EQ(steps[2].input.button, PointerButton::Right);
  EXPECT_FALSE(steps[2].input.place.onPicture);
  EXPECT_EQ(steps[3].input.kind, Event::Kind::Wheel);
  EXPECT_EQ(steps[3].input.wheelSteps, -3);
  EXPECT_EQ(steps[4].input.kind, Event::Kind::Pause);
}

TEST(KeyScript, NamesTheLineOfAFault) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case& c : {
           Case{"key Enter\nkey Return\n", "line 2: unknown key 'Return'"},
           Case{"key \n", "line 1: unknown key ''"},
           Case{"type\n", "line 1: type needs a text"},
           Case{"type \xc5\xbc\n", "line 1: type takes printable ASCII only"},
           Case{"run -1\n", "line 1: run needs a tick count from 0 to 1000000"},
           Case{"run 1000001\n", "line 1: run needs a tick count from 0 to 1000000"},
           Case{"run 5x\n", "line 1: run needs a tick count from 0 to 1000000"},
           Case{"snap ../up\n", "line 1: snap needs a name of letters, digits, _ and -"},
           Case{"\n\njump x\n", "line 3: unknown step 'jump'"},
           Case{"press middle 1 2\n", "line 1: press needs the button left or right"},
           Case{"release left\n", "line 1: release needs a place X Y within 640 x 480, or off"},
           Case{"move 640 0\n", "line 1: move needs a place X Y within 640 x 480, or off"},
           Case{"move -1 0\n", "line 1: move needs a place X Y within 640 x 480, or off"},
           Case{"move 1 2 3\n", "line 1: move needs a place X Y within 640 x 480, or off"},
           Case{"wheel 101\n", "line 1: wheel needs a step count from -100 to 100"},
           Case{"wheel +1\n", "line 1: wheel needs a step count from -100 to 100"},
           Case{"pause 2\n", "line 1: pause takes nothing more"},
       }) {
    std::vector<ScriptStep> steps;
    EXPECT_EQ(parse(c.script, steps), c.error) << c.script;
  }
}

// A key step is given at one wait, a run lets the clock on by whole ticks, a snap calls
// the handler at the wait it comes to; when the script has run out, the next wait stops.
TEST(ScriptPlayer, FeedsOneStepAtAWaitAndStopsWhenTheScriptRunsOut) {
  std::vector<ScriptStep> steps;
  ASSERT_EQ(parse("key a\nrun 3\nsnap one\nkey b\n", steps), "");
  std::vector<std::string> snapped;
  KeyScriptReplay replay(steps, HeadlessDevice::timeOfDay(0, 0, 0), [&](const std::string& name) {
    snapped.push_back(name);
    return name != "one";  // a snap the handler could not keep counts as failed
  });
  std::vector<std::string> keys;
  int64_t timeOfB = -1;
  const auto outcome = replay.run([&](runtime::Runtime& runtime) {
    for (;;) {
      const KeyText key = runtime.pollKey();
      if (key.empty()) {
        runtime.idle();
        continue;
      }
      keys.push_back(std::string(key.view()));
      if (keys.back() == "b") timeOfB = replay.headless().nowMicros();
    }
    return 0;
  });
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(snapped, std::vector<std::string>{"one"});
  EXPECT_TRUE(replay.player().snapFailed());
  EXPECT_EQ(replay.player().snapsTaken(), 0);
  // Time of day 0: the ticks start at midnight, and the run ends at the last wait before
  // the third tick after the first wait.
  EXPECT_GE(timeOfB, runtime::tickStartMicros(2));
  EXPECT_LE(timeOfB, runtime::tickStartMicros(3));
}

}  // namespace
}  // namespace devices
