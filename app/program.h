// The program's session flow: help screen, probability prompt, the board screen's main
// loop with its key dispatch and pacing, the population chart and the end screen.
#pragma once

#include "app/engine_links.h"
#include "app/session.h"
#include "life/life_state.h"
#include "runtime/runtime.h"

namespace app {

class Program {
 public:
  explicit Program(runtime::Runtime& runtime);

  // Help screen ... end screen. Returns the exit status once the end screen has ended the
  // program (runtime::ProgramExit is caught); other exceptions pass through.
  int run();

  const life::LifeState& state() const { return session_.Life; }
  const Session& session() const { return session_; }
  Stage stage() const { return stage_; }

 private:
  // What the main loop does after a key has been dispatched.
  enum class Next { Prompt, LoadBoard, DrawBoard, Step, Chart, End };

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

  runtime::Runtime& runtime_;
  RuntimeSpeaker speaker_{runtime_};
  RuntimeRandom random_{runtime_};
  Session session_;
  Stage stage_ = Stage::HelpScreen;
};

int runProgram(runtime::Runtime& runtime);

}  // namespace app
