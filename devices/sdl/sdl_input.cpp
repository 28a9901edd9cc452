// From SDL's events to the program's input: keys through the translator, the pointer
// through the picture's layout, drops, quit; the window's own keys go to the device.
#include "devices/sdl/sdl_input.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "devices/sdl/steady_clock.h"
#include "i18n/translate.h"

namespace devices {

using Kind = runtime::InputEvent::Kind;

bool SdlInput::next(runtime::InputEvent& event) {
  if (!inputWaiting()) pump();
  if (inputs_.pop(event)) return true;
  if (!quit_) return false;
  event = runtime::InputEvent::quit(quitStatus_);
  return true;
}

void SdlInput::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  window_.endNoticeIfDue();
}

bool SdlInput::waitForInputUntil(int64_t deadlineMicros) {
  // No pump first: events that came since the last poll end the wait below at once.
  while (!inputWaiting()) {
    // A notice in the title goes at its time, even in a wait for a key alone.
    const int64_t notice = window_.noticeEnds();
    const int64_t until = notice != 0 ? std::min(deadlineMicros, notice) : deadlineMicros;
    SDL_Event event;
    int got = 0;
    if (until == runtime::NoDeadline) {
      got = SDL_WaitEvent(&event);
    } else {
      const int64_t left = until - steadyMicros();
      if (left <= 0) {
        window_.endNoticeIfDue();
        if (until == deadlineMicros) return true;
        continue;
      }
      // Whole milliseconds, rounded up, so the wait never ends just before its deadline.
      const int ms = static_cast<int>(std::min<int64_t>((left + 999) / 1000, 1'000'000'000));
      got = SDL_WaitEventTimeout(&event, ms);
    }
    if (got != 0) {
      handle(event);
      pump();
    }
  }
  return false;
}

void SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      quitStatus_ = 0;
      // SDL asks to quit when the compositor has gone, too: that is no user's choice.
      if (window_.system().connectionLost()) {
        std::fputs(
            _("life: the display went away (the Wayland compositor closed the connection)\n"),
            stderr);
        quitStatus_ = 1;
      }
      break;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) {
        inputs_.push(runtime::InputEvent::droppedFile(event.drop.file));
        SDL_free(event.drop.file);
      }
      break;
    case SDL_KEYDOWN: handleKey(event.key); break;
    case SDL_TEXTINPUT: {
      std::array<runtime::KeyText, SDL_TEXTINPUTEVENT_TEXT_SIZE> typed{};
      const int count =
          translator_.textInput(event.text.text, typed.data(), static_cast<int>(typed.size()));
      for (int i = 0; i < count; ++i)
        inputs_.push(runtime::InputEvent::ofKey(typed[static_cast<size_t>(i)]));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pushPointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerPress : Kind::PointerRelease,
                  event.button.button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION: pushPointer(Kind::PointerMove, 0, event.motion.x, event.motion.y); break;
    case SDL_MOUSEWHEEL: {
      const int steps =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (steps != 0) inputs_.push(runtime::InputEvent::wheel(steps));
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: picture_.paintWhole(true); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: picture_.paintWhole(false); break;
        default: break;
      }
      break;
    default:
      if (event.type >= SDL_USEREVENT) keys_.ownEvent(event.type);
      break;
  }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& k = event.keysym;
  // The window's own keys never reach the program.
  if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT) != 0) {
    if (event.repeat == 0) keys_.toggleFullscreen();
    return;
  }
  if (k.sym == SDLK_PRINTSCREEN) {
    if (event.repeat != 0) return;
    if ((k.mod & KMOD_SHIFT) != 0) {
      keys_.toggleRecording();
    } else {
      keys_.takeScreenshot();
    }
    return;
  }
  // Pause has no key text: it comes as an event of its own.
  if (k.sym == SDLK_PAUSE) {
    if (event.repeat == 0) inputs_.push(runtime::InputEvent::pause());
    return;
  }
  runtime::KeyText key;
  if (translator_.keyDown(k.sym, k.mod, key, k.scancode))
    inputs_.push(runtime::InputEvent::ofKey(key));
}

void SdlInput::pushPointer(Kind kind, uint8_t sdlButton, int x, int y) {
  runtime::PointerButton button = runtime::PointerButton::None;
  if (kind != Kind::PointerMove) {
    if (sdlButton == SDL_BUTTON_LEFT) {
      button = runtime::PointerButton::Left;
    } else if (sdlButton == SDL_BUTTON_RIGHT) {
      button = runtime::PointerButton::Right;
    } else {
      return;  // the middle and side buttons mean nothing here
    }
  }
  const auto event = runtime::InputEvent::pointer(kind, button, picture_.placeOf(x, y));
  // Moves come many a frame: only where the pointer got to counts.
  if (kind == Kind::PointerMove && !inputs_.empty() && inputs_.back().kind == Kind::PointerMove) {
    inputs_.back() = event;
    return;
  }
  inputs_.push(event);
}

}  // namespace devices
