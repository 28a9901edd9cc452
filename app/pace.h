// How fast the board runs on its own: one generation a clock tick as it always ran, a
// number of generations a second, or as fast as the machine can; and the wheel's steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

class Pace {
 public:
  static constexpr int MinPerSecond = 1;
  static constexpr int MaxPerSecond = 1000;

  // One generation a clock tick, about 18.2 a second: the program as it always ran.
  static constexpr Pace tick() { return Pace(Kind::Tick, 0); }
  static constexpr Pace fastest() { return Pace(Kind::Fastest, 0); }
  // REQUIRES: MinPerSecond <= n <= MaxPerSecond.
  static constexpr Pace perSecond(int n) { return Pace(Kind::PerSecond, n); }

  constexpr Pace() = default;

  bool isTick() const { return kind_ == Kind::Tick; }
  bool isFastest() const { return kind_ == Kind::Fastest; }
  // The time between generations for a pace of so many a second (0 for the other two).
  int64_t intervalMicros() const;

  // The wheel's next step up or down (1, 2, 5, 10, a tick, 30, 60, 120, as fast as it can);
  // a pace between steps goes to the nearest step that way; the ends stay where they are.
  Pace faster() const;
  Pace slower() const;

  // One line for the title, in the user's language.
  std::string describe() const;

  friend constexpr bool operator==(const Pace&, const Pace&) = default;

 private:
  enum class Kind : uint8_t { Tick, PerSecond, Fastest };
  constexpr Pace(Kind kind, int perSecond) : kind_(kind), perSecond_(perSecond) {}
  double rate() const;  // generations a second, the fastest one beyond every other

  Kind kind_ = Kind::Tick;
  int perSecond_ = 0;
};

// "1" to "1000" or "max"; false for anything else.
bool parsePace(std::string_view text, Pace& pace);

}  // namespace app
