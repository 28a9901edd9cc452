// One thing the user did, as a device reports it: a key, the pointer, the wheel, the Pause
// key, a file dropped on the window, or the wish to end the program (with its status).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "runtime/key_text.h"

namespace runtime {

enum class PointerButton : uint8_t { None, Left, Right };

// Where the pointer is, in the pixels of the screen as it stands (640 x 480, or 320 x 200 on
// the end screen). Off the picture (on the black bars round it, outside the window) the
// place says nothing.
struct PointerPlace {
  bool onPicture = false;
  int x = 0;
  int y = 0;

  static constexpr PointerPlace at(int x, int y) { return PointerPlace{true, x, y}; }
  static constexpr PointerPlace off() { return PointerPlace{}; }
  friend constexpr bool operator==(const PointerPlace&, const PointerPlace&) = default;
};

struct InputEvent {
  enum class Kind : uint8_t {
    Key,             // key
    PointerPress,    // button, place
    PointerMove,     // place
    PointerRelease,  // button, place
    Wheel,           // wheelSteps: positive away from the user
    Pause,           // the Pause key, which no key text stands for
    DroppedFile,     // path
    Quit,            // status: the program ends with it
  };

  Kind kind = Kind::Key;
  KeyText key{};
  PointerButton button = PointerButton::None;
  PointerPlace place{};
  int wheelSteps = 0;
  int status = 0;
  std::string path{};

  static InputEvent ofKey(KeyText key) { return {.key = key}; }
  static InputEvent pointer(Kind kind, PointerButton button, PointerPlace place) {
    return {.kind = kind, .button = button, .place = place};
  }
  static InputEvent wheel(int steps) { return {.kind = Kind::Wheel, .wheelSteps = steps}; }
  static InputEvent pause() { return {.kind = Kind::Pause}; }
  static InputEvent droppedFile(std::string path) {
    return {.kind = Kind::DroppedFile, .path = std::move(path)};
  }
  static InputEvent quit(int status) { return {.kind = Kind::Quit, .status = status}; }
};

// Takes the events that are not keys (keys wait in the type-ahead queue) as the runtime
// receives them, on whatever screen is up.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void takeInput(const InputEvent& event) = 0;
};

}  // namespace runtime
