// The program's session flow: help screen, probability prompt, the board screen's main
// loop with its key dispatch and pacing, the population chart and the end screen.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "app/board_pen.h"
#include "app/engine_links.h"
#include "app/pace.h"
#include "app/session.h"
#include "life/life_state.h"
#include "life/pattern.h"
#include "runtime/runtime.h"

namespace app {

// The controls the options set before the first board: every board starts held (--hold),
// the pace of the running board (--speed).
struct BoardControls {
  bool holdEveryBoard = false;
  Pace pace = Pace::tick();
};

class Program : private runtime::InputListener {
 public:
  explicit Program(runtime::Runtime& runtime, const BoardControls& controls = {});
  // With a start pattern (--pattern) the first session starts from it instead of the
  // prompt and the random fill, and the key 0 on the board loads it again.
  Program(runtime::Runtime& runtime, const life::Pattern& startPattern,
          const BoardControls& controls = {});
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Help screen ... end screen. Returns the exit status once the end screen has ended the
  // program (runtime::ProgramExit is caught); other exceptions pass through.
  int run();

  const life::LifeState& state() const { return session_.Life; }
  const Session& session() const { return session_; }
  Stage stage() const { return stage_; }
  bool held() const { return held_; }
  const Pace& pace() const { return pace_; }

 private:
  // What the main loop does after a key has been dispatched.
  enum class Next { Prompt, LoadBoard, LoadPattern, DrawBoard, Step, Chart, End };

  // How a wait on the board ended: a key or the end of the pause (session_.LastKey says
  // which), or a dropped pattern, now the one to load.
  enum class WaitEnd { KeyOrDelay, PatternDropped };

  // The board as shown, for a screenshot taken on the board screen.
  class ShownBoard final : public runtime::ShownBoard {
   public:
    explicit ShownBoard(const Program& program) : program_(program) {}
    std::string text() const override;
    bool reloadsPattern() const override { return program_.pattern_.has_value(); }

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
  WaitEnd waitForKeyOrDelay();
  Next dispatchKey();
  [[noreturn]] void showEndScreen();
  void loadPattern();
  // Dropped files load only on the board: there they wait for the board's next wait, on
  // any other screen they are refused with one line. On the board the pointer draws, Pause
  // holds and runs on, and the wheel over the picture sets the pace; the other screens
  // take only keys.
  void takeInput(const runtime::InputEvent& event) override;
  void takeBoardInput(const runtime::InputEvent& event);
  // True when the wait for the next generation is over by time (the pause, the tick, the
  // pace); a held board never is.
  bool timeIsUp();
  // Restarts the wait's time, as when the status line was shown.
  void restartWait();
  void idleOnBoard();
  runtime::KeyWait boardWait() const;
  void setPace(Pace pace);
  // Takes a file dropped on the board: true when it was a pattern, now the one to load.
  bool takeDroppedPattern();
  // Files dropped on the board and not yet taken are forgotten with it.
  void leaveBoard();

  runtime::Runtime& runtime_;
  RuntimeSpeaker speaker_{runtime_};
  RuntimeRandom random_{runtime_};
  Session session_;
  Stage stage_ = Stage::HelpScreen;
  // The pattern of --pattern or of the last good drop; the key 0 loads it while there is one.
  std::optional<life::Pattern> pattern_;
  int16_t shownGeneration_ = 0;  // the generation number on the status line
  ShownBoard shownBoard_{*this};
  std::deque<std::string> droppedPaths_;
  BoardControls controls_;
  Pace pace_;
  bool held_ = false;         // Pause: nothing advances but by a key
  bool inBoardWait_ = false;  // the pointer draws only while the board waits
  bool overPicture_ = false;  // where the pointer was last seen, for the wheel
  int64_t paceDeadline_ = 0;  // monotonic time of the next generation at a pace of N a second
  BoardPen pen_{runtime_.screen(), session_.Life, session_.Geometry};
};

int runProgram(runtime::Runtime& runtime);
int runProgramWith(runtime::Runtime& runtime, const BoardControls& controls);
int runProgramFromPattern(runtime::Runtime& runtime, const life::Pattern& startPattern,
                          const BoardControls& controls = {});

}  // namespace app
