// The program's session flow: help screen, probability prompt, the board screen's main
// loop with its key dispatch and pacing, the population chart and the end screen.
#pragma once

#include <optional>
#include <string>

#include "app/engine_links.h"
#include "app/session.h"
#include "life/life_state.h"
#include "life/pattern.h"
#include "runtime/runtime.h"

namespace app {

class Program {
 public:
  explicit Program(runtime::Runtime& runtime);
  // With a start pattern (--pattern) the first session starts from it instead of the
  // prompt and the random fill, and the key 0 on the board loads it again.
  Program(runtime::Runtime& runtime, const life::Pattern& startPattern);

  // Help screen ... end screen. Returns the exit status once the end screen has ended the
  // program (runtime::ProgramExit is caught); other exceptions pass through.
  int run();

  const life::LifeState& state() const { return session_.Life; }
  const Session& session() const { return session_; }
  Stage stage() const { return stage_; }

 private:
  // What the main loop does after a key has been dispatched.
  enum class Next { Prompt, LoadBoard, LoadPattern, DrawBoard, Step, Chart, End };

  // The board as shown, for a screenshot taken on the board screen.
  class ShownBoard final : public runtime::BoardText {
   public:
    explicit ShownBoard(const Program& program) : program_(program) {}
    std::string text() const override;

   private:
    const Program& program_;
  };

  [[noreturn]] void runScreens();
  // Paints the changed cells, shows the status line, waits and dispatches the key.
  Next showGeneration();
  void promptProbability();
  void startSession();
  void loadBoard();
  void waitForKey();
  void waitForKeyOrDelay();
  Next dispatchKey();
  [[noreturn]] void showEndScreen();
  void loadPattern();
  // Takes a file dropped on the board: true when it was a pattern, now the one to load.
  bool takeDroppedPattern();
  void leaveBoard();

  runtime::Runtime& runtime_;
  RuntimeSpeaker speaker_{runtime_};
  RuntimeRandom random_{runtime_};
  Session session_;
  Stage stage_ = Stage::HelpScreen;
  // The pattern of --pattern or of the last good drop; the key 0 loads it while there is one.
  std::optional<life::Pattern> pattern_;
  bool patternDropped_ = false;
  int16_t shownGeneration_ = 0;  // the generation number on the status line
  ShownBoard shownBoard_{*this};
  std::string droppedPath_;
};

int runProgram(runtime::Runtime& runtime);
int runProgramFromPattern(runtime::Runtime& runtime, const life::Pattern& startPattern);

}  // namespace app
