// The pace of the running board and the wheel's steps through it.
#include "app/pace.h"

#include <charconv>
#include <limits>

#include "i18n/translate.h"
#include "runtime/game_clock.h"

namespace app {

namespace {

// Puts the three kinds of pace on one scale, generations a second, so that the wheel can step
// between them by comparing rates. Steps must stay sorted by that rate, since faster and slower
// take the first match from opposite ends. The cast comes before the division to keep the
// fraction.
constexpr double TickRate = static_cast<double>(runtime::TimerHz) / runtime::TimerDivisor;

// The wheel's steps, slowest first.
constexpr Pace Steps[] = {Pace::perSecond(1),  Pace::perSecond(2),   Pace::perSecond(5),
                          Pace::perSecond(10), Pace::tick(),         Pace::perSecond(30),
                          Pace::perSecond(60), Pace::perSecond(120), Pace::fastest()};

}  // namespace

int64_t Pace::intervalMicros() const {
  // Whole microseconds, rounded down: 30 a second gives 33333. perSecond's lower bound of 1 keeps
  // the divisor from being zero.
  return kind_ == Kind::PerSecond ? 1'000'000 / perSecond_ : 0;
}

double Pace::rate() const {
  switch (kind_) {
    case Kind::Tick: return TickRate;
    case Kind::PerSecond: return perSecond_;
    case Kind::Fastest: return std::numeric_limits<double>::infinity();
  }
  return TickRate;
}

Pace Pace::faster() const {
  for (const Pace& step : Steps) {
    // Strictly greater, so a pace already on a step moves on: 10 goes to the tick, 200 to the
    // fastest, and the fastest finds nothing above infinity.
    if (step.rate() > rate()) return step;
  }
  return *this;
}

Pace Pace::slower() const {
  for (auto it = std::rbegin(Steps); it != std::rend(Steps); ++it) {
    // Scanned from the fast end, 200 gives 120 and 7 gives 5.
    if (it->rate() < rate()) return *it;
  }
  return *this;
}

std::string Pace::describe() const {
  switch (kind_) {
    case Kind::Tick: return _("pace: one generation a clock tick (18.2 a second)");
    case Kind::PerSecond:
      return i18n::format(P_("pace: %d generation a second", "pace: %d generations a second",
                             static_cast<unsigned long>(perSecond_)),
                          perSecond_);
    case Kind::Fastest: return _("pace: as fast as it goes");
  }
  return {};
}

bool parsePace(std::string_view text, Pace& pace) {
  if (text == "max") {
    pace = Pace::fastest();
    return true;
  }
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < Pace::MinPerSecond ||
      n > Pace::MaxPerSecond) {
    return false;
  }
  pace = Pace::perSecond(n);
  return true;
}

}  // namespace app
