// The program's only thread of control: the screens in their fixed order and the board
// screen's loop of paint, status line, wait, key and generation step.
#include "app/program.h"

#include <string>

#include "app/help_screen.h"
#include "app/pattern_file.h"
#include "i18n/translate.h"
#include "life/evolution.h"
#include "life/layouts.h"
#include "life/shown_value.h"
#include "runtime/cp852.h"
#include "view/board_screen.h"
#include "view/population_chart.h"

namespace app {

namespace {

constexpr float SecondsPerDay = 86'400.0f;
constexpr int16_t PauseSeconds = 5;
constexpr int16_t RefusalTone = 1000;
constexpr int16_t FirstChartGeneration = 5;
constexpr int16_t LastChartGeneration = 550;
// As fast as it goes, the board is still shown no more often than a display shows frames.
constexpr int64_t FrameMicros = 1'000'000 / 60;

const std::string& probabilityQuestion() {
  static const std::string text =
      runtime::toCp852("Wprowadź prawdopodobieństwo pojawienia się żywej komórki (0 < p < 100)");
  return text;
}

// Said in the title when a number is refused, since the screen only asks again and the
// beep may not be heard (a muted classroom PC).
const std::string& probabilityRule() {
  static const std::string text =
      _("p must be more than 0 and less than 100, such as 50 or 12.5 (with a point)");
  return text;
}

bool isKey(runtime::KeyText key, char c) {
  return key == runtime::KeyText::character(static_cast<uint8_t>(c));
}

}  // namespace

Program::Program(runtime::Runtime& runtime, const BoardControls& controls)
    : runtime_(runtime), controls_(controls) {
  // Convert the screens' texts now, so that the running program allocates nothing.
  probabilityQuestion();
  probabilityRule();
  view::prepareBoardScreenTexts();
  runtime_.setInputListener(this);
  setPace(controls.pace);
}

Program::~Program() { runtime_.setInputListener(nullptr); }

Program::Program(runtime::Runtime& runtime, const life::Pattern& startPattern,
                 const BoardControls& controls)
    : Program(runtime, controls) {
  pattern_ = startPattern;
}

std::string Program::ShownBoard::text() const {
  return life::writeRle(program_.session_.Life.CurrentBoard, program_.shownGeneration_);
}

int Program::run() {
  try {
    runScreens();
  } catch (const runtime::ProgramExit& exit) {
    return exit.status;
  }
}

void Program::runScreens() {
  runtime::Screen& screen = runtime_.screen();
  life::LifeState& life = session_.Life;

  stage_ = Stage::HelpScreen;
  screen.setScreenMode(12);
  showHelpScreen(screen);
  waitForKey();  // any key goes on, two-character texts included

  Next next = Next::Prompt;
  if (pattern_) {
    // The first session starts from the pattern: no prompt, no random fill.
    startSession();
    next = Next::LoadPattern;
  }
  for (;;) {
    switch (next) {
      case Next::Prompt:
        leaveBoard();
        promptProbability();
        startSession();
        next = Next::LoadBoard;
        break;
      case Next::LoadBoard:
        loadBoard();
        next = Next::DrawBoard;
        break;
      case Next::LoadPattern:
        loadPattern();
        next = Next::DrawBoard;
        break;
      case Next::DrawBoard:
        stage_ = Stage::BoardRunning;
        view::drawBoardScreen(screen, life, session_.Geometry);
        next = showGeneration();
        break;
      case Next::Step:
        life::stepGeneration(life, speaker_);
        next = showGeneration();
        break;
      case Next::Chart:
        leaveBoard();
        stage_ = Stage::ChartShown;
        // Any key but Q redraws the board without a step: the same board comes back
        // one generation number higher, as it always has.
        view::drawChart(screen, life);
        waitForKey();
        next = isKey(runtime::toUpperCase(session_.LastKey), 'Q') ? Next::End : Next::DrawBoard;
        break;
      case Next::End: showEndScreen();
    }
  }
}

Program::Next Program::showGeneration() {
  runtime::Screen& screen = runtime_.screen();
  view::paintBoard(screen, session_.Life, session_.Geometry);
  life::recordGeneration(session_.Life);
  shownGeneration_ = session_.Life.GenerationNumber;
  view::showStatusLine(screen, session_.Life);
  if (waitForKeyOrDelay() == WaitEnd::PatternDropped) return Next::LoadPattern;
  return dispatchKey();
}

void Program::promptProbability() {
  runtime::Screen& screen = runtime_.screen();
  stage_ = Stage::ProbabilityPrompt;
  screen.setTextColour(15);
  for (;;) {
    screen.clearScreen();
    screen.moveCursor(3, 5);
    screen.printText(probabilityQuestion());
    screen.moveCursor(5, 5);
    const float p = runtime_.inputNumber("p = ");
    session_.Life.BirthProbability = p;
    // Both limits are exclusive and tested on the single-precision value (99.999999 is
    // 100); the negated test refuses anything that is not a plain number as well.
    if (p > 0.0f && p < 100.0f) return;
    // The beep sounds on while the prompt is drawn again.
    runtime_.playTone(RefusalTone, 1.0f);
    runtime_.showNotice(probabilityRule());
  }
}

void Program::startSession() {
  runtime_.screen().clearScreen();
  session_.Geometry = view::BoardGeometry{5.0f, 5.0f, 12};
  session_.Life.GenerationNumber = 0;
  session_.LayoutId = 0.0f;
  session_.DelaySeconds = 0;
  // Seeded here only, once per accepted probability: layouts keep the random sequence.
  runtime_.seedRandom(runtime_.clockSeconds());
}

void Program::loadBoard() {
  life::LifeState& life = session_.Life;
  life.LiveCount = 0;
  life.DeadCount = 0;
  const float id = session_.LayoutId;
  if (id == 0.0f) {
    life::fillRandom(life, random_);
  } else if (id == 1.0f || id == 2.0f || id == 3.0f || id == 4.0f || id == 5.0f) {
    life::loadLayout(life, id);
  }
  life.GenerationNumber = 0;
  // A new board keeps the hold as it was, unless every board starts held.
  if (controls_.holdEveryBoard) held_ = true;
}

// As a layout is loaded: the counts from the pattern, generation 0, the pause and the
// random sequence kept.
void Program::loadPattern() {
  life::LifeState& life = session_.Life;
  life.LiveCount = 0;
  life.DeadCount = 0;
  life::placePattern(life, *pattern_);
  life.GenerationNumber = 0;
  if (controls_.holdEveryBoard) held_ = true;
}

void Program::takeInput(const runtime::InputEvent& event) {
  if (event.kind != runtime::InputEvent::Kind::DroppedFile) {
    if (stage_ == Stage::BoardRunning) takeBoardInput(event);
    return;
  }
  if (stage_ == Stage::BoardRunning) {
    droppedPaths_.push_back(event.path);
  } else {
    runtime_.reportProblem(
        i18n::format(_("life: %s: dropped files load only on the board screen; ignored"),
                     life::shownValue(event.path).c_str()));
  }
}

bool Program::takeDroppedPattern() {
  if (droppedPaths_.empty()) return false;
  const std::string path = std::move(droppedPaths_.front());
  droppedPaths_.pop_front();
  life::Pattern dropped;
  std::string error;
  if (!loadPatternFile(path, dropped, error)) {
    // The board stays as it was.
    runtime_.reportProblem(i18n::programLine(error));
    return false;
  }
  pattern_ = std::move(dropped);
  return true;
}

void Program::takeBoardInput(const runtime::InputEvent& event) {
  using Kind = runtime::InputEvent::Kind;
  switch (event.kind) {
    case Kind::PointerPress:
    case Kind::PointerMove:
    case Kind::PointerRelease: {
      overPicture_ = event.place.onPicture;
      // Between the waits the board is being stepped: a press then goes unheard.
      if (!inBoardWait_) return;
      const bool left = event.button == runtime::PointerButton::Left;
      if (event.kind == Kind::PointerPress && left && !pen_.drawing()) {
        pen_.press(event.place);
      } else if (event.kind == Kind::PointerMove) {
        pen_.move(event.place);
      } else if (event.kind == Kind::PointerRelease && left && pen_.drawing()) {
        pen_.release(event.place);
        // The drawn board is the generation on screen: it stays as long as any other.
        restartWait();
      }
      break;
    }
    case Kind::Pause: held_ = !held_; break;
    case Kind::Wheel:
      if (!overPicture_ || event.wheelSteps == 0) return;
      {
        Pace pace = pace_;
        for (int i = 0; i < event.wheelSteps; ++i) pace = pace.faster();
        for (int i = 0; i > event.wheelSteps; --i) pace = pace.slower();
        setPace(pace);
        runtime_.showNotice(pace_.describe());
        restartWait();
      }
      break;
    default: break;
  }
}

void Program::setPace(Pace pace) {
  pace_ = pace;
  runtime_.presentAtMostEvery(pace_.isFastest() ? FrameMicros : 0);
}

void Program::leaveBoard() {
  droppedPaths_.clear();
  pen_.cancel();
}

void Program::waitForKey() {
  runtime_.expectKeys(runtime::KeyWait::AnyKey);
  while ((session_.LastKey = runtime_.pollKey()).empty()) runtime_.idleUntilKey();
}

runtime::KeyWait Program::boardWait() const {
  if (held_) return runtime::KeyWait::HeldBoardKeys;
  return session_.DelaySeconds > 0 ? runtime::KeyWait::PausedBoardKeys
                                   : runtime::KeyWait::BoardKeys;
}

void Program::restartWait() {
  session_.WaitStart = runtime_.clockSeconds();
  paceDeadline_ = runtime_.nowMicros() + pace_.intervalMicros();
}

bool Program::timeIsUp() {
  if (held_) return false;
  if (session_.DelaySeconds == 0 && pace_.isFastest()) return true;
  if (session_.DelaySeconds == 0 && !pace_.isTick()) return runtime_.nowMicros() >= paceDeadline_;
  const float now = runtime_.clockSeconds();
  double elapsed = static_cast<double>(now) - session_.WaitStart;
  // The clock drops back to 0 at midnight; count on from the previous day instead of
  // waiting out a negative difference until the next one.
  if (now < session_.WaitStart) elapsed += SecondsPerDay;
  return elapsed > session_.DelaySeconds;
}

void Program::idleOnBoard() {
  if (held_ || pen_.drawing()) {
    runtime_.idleUntilKey();
  } else if (session_.DelaySeconds > 0) {
    // The pause sleeps through to its end, whatever the pace.
    runtime_.idleUntilClockPast(session_.WaitStart, static_cast<float>(session_.DelaySeconds));
  } else if (pace_.isTick()) {
    runtime_.idle();  // the next tick brings a generation
  } else {
    runtime_.idleUntilMicros(paceDeadline_);
  }
}

Program::WaitEnd Program::waitForKeyOrDelay() {
  runtime_.expectKeys(boardWait(), &shownBoard_);
  session_.WaitStart = runtime_.clockSeconds();
  // At N a second the generations keep their beat: the next is due one interval after the
  // last was, however long the step and the paint took (late ones are not made up for).
  // A wait that ended off the beat (a key, the pause, the hold) starts a new one.
  const int64_t now = runtime_.nowMicros();
  const int64_t interval = pace_.intervalMicros();
  const int64_t onBeat = paceDeadline_ + interval;
  paceDeadline_ = onBeat >= now && onBeat <= now + interval ? onBeat : now + interval;
  inBoardWait_ = true;
  for (;;) {
    runtime_.takeInput();
    runtime_.expectKeys(boardWait(), &shownBoard_);
    // While the pointer draws nothing advances: typed keys wait in the queue until it is
    // let go.
    if (pen_.drawing()) {
      runtime_.idleUntilKey();
      continue;
    }
    // The key is read before the time is tested, so a key pending when the pause runs
    // out is still acted upon.
    session_.LastKey = runtime_.nextQueuedKey();
    if (timeIsUp() || !session_.LastKey.empty()) break;
    // A pattern dropped on the board loads at once, as the key 0 would. Looked at only
    // when no key came, so no key is lost.
    if (takeDroppedPattern()) {
      inBoardWait_ = false;
      return WaitEnd::PatternDropped;
    }
    idleOnBoard();
  }
  inBoardWait_ = false;
  return WaitEnd::KeyOrDelay;
}

Program::Next Program::dispatchKey() {
  const runtime::KeyText key = session_.LastKey;
  const runtime::KeyText upper = runtime::toUpperCase(key);
  const int16_t generation = session_.Life.GenerationNumber;
  if (isKey(upper, 'N')) return Next::Prompt;
  if (isKey(upper, 'Q')) return Next::End;
  if (isKey(upper, 'W') && generation >= FirstChartGeneration &&
      generation <= LastChartGeneration) {
    return Next::Chart;
  }
  if (isKey(upper, 'Z')) {
    // Z toggles the pause and, matching nothing further, also advances a generation.
    session_.DelaySeconds = session_.DelaySeconds == PauseSeconds ? 0 : PauseSeconds;
  }
  for (char digit = '1'; digit <= '5'; ++digit) {
    if (isKey(key, digit)) {
      session_.LayoutId = static_cast<float>(digit - '0');
      return Next::LoadBoard;
    }
  }
  // Only while there is a pattern: otherwise 0 is a key like any other.
  if (pattern_ && isKey(key, '0')) return Next::LoadPattern;
  return Next::Step;
}

void Program::showEndScreen() {
  runtime::Screen& screen = runtime_.screen();
  leaveBoard();
  stage_ = Stage::EndScreen;
  screen.setScreenMode(7);
  screen.moveCursor(22, 23);
  screen.printText("Memento mori");
  waitForKey();
  runtime_.endProgram();
}

int runProgram(runtime::Runtime& runtime) { return Program(runtime).run(); }

int runProgramWith(runtime::Runtime& runtime, const BoardControls& controls) {
  return Program(runtime, controls).run();
}

int runProgramFromPattern(runtime::Runtime& runtime, const life::Pattern& startPattern,
                          const BoardControls& controls) {
  return Program(runtime, startPattern, controls).run();
}

}  // namespace app
