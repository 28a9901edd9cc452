// Recorded sessions as regression tests: every script in this folder is replayed through
// the whole program at noon on the virtual clock, and the text record of its marked
// screens and tones must be the one committed beside it. After a change of behaviour made
// on purpose, tools/replay-update.sh writes the records again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "devices/headless/headless_device.h"
#include "devices/headless/key_script.h"
#include "devices/headless/session_dump.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> recordedSessions() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(LIFE_REPLAY_DIR)) {
    if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where the two records part, with its number, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool moreE = static_cast<bool>(std::getline(e, le));
    const bool moreA = static_cast<bool>(std::getline(a, la));
    if (!moreE && !moreA) return "the records differ only in line ends";
    if (!moreE || !moreA || le != la) {
      return "line " + std::to_string(line) + ": expected '" + (moreE ? le : "<end>") + "', got '" +
             (moreA ? la : "<end>") + "'";
    }
  }
}

class RecordedSession : public testing::TestWithParam<std::string> {};

TEST_P(RecordedSession, ReplaysToItsRecord) {
  const fs::path dir = LIFE_REPLAY_DIR;
  std::ifstream script(dir / (GetParam() + ".keys"));
  ASSERT_TRUE(script) << "cannot read the script";
  std::vector<devices::ScriptStep> steps;
  const std::string error = devices::parseKeyScript(script, steps);
  ASSERT_EQ(error, "");
  ASSERT_TRUE(fs::exists(dir / (GetParam() + ".dump"))) << "no record: run tools/replay-update.sh";

  devices::SessionDump dump;
  std::unique_ptr<devices::KeyScriptReplay> replay;
  replay = std::make_unique<devices::KeyScriptReplay>(
      steps, devices::HeadlessDevice::timeOfDay(12, 0, 0), [&](const std::string& name) {
        dump.mark(name, replay->runtime().screen(), replay->headless().tones());
        return true;
      });
  const auto outcome = replay->run(app::runProgram);
  dump.finish(outcome.ended, outcome.status, replay->headless().tones());

  const std::string expected = readFile(dir / (GetParam() + ".dump"));
  EXPECT_GT(replay->player().snapsTaken(), 0) << "a recorded session marks at least one screen";
  EXPECT_TRUE(dump.text() == expected) << firstDifference(expected, dump.text())
                                       << "\n(if the change is meant: tools/replay-update.sh)";
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordedSession, testing::ValuesIn(recordedSessions()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
