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
      // The right button is the menu's alone.
      if (event.button.button == SDL_BUTTON_RIGHT) {
        if (event.type == SDL_MOUSEBUTTONDOWN) runMenu(event.button.x, event.button.y);
        break;
      }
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
      if (event.type >= SDL_USEREVENT && event.type == chooser_.doneEvent()) {
        // A chosen pattern loads as a dropped one does.
        std::string path;
        if (chooser_.takeChosen(path)) inputs_.push(runtime::InputEvent::droppedFile(path));
      } else if (event.type >= SDL_USEREVENT) {
        keys_.ownEvent(event.type);
      }
      break;
  }
}

bool SdlInput::windowKey(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& k = event.keysym;
  if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT) != 0) {
    if (event.repeat == 0) keys_.toggleFullscreen();
    return true;
  }
  if (k.sym == SDLK_PRINTSCREEN) {
    if (event.repeat != 0) return true;
    if ((k.mod & KMOD_SHIFT) != 0) {
      keys_.toggleRecording();
    } else {
      keys_.takeScreenshot();
    }
    return true;
  }
  return false;
}

void SdlInput::handleKey(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& k = event.keysym;
  // The window's own keys never reach the program.
  if (windowKey(event)) return;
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

namespace devices {

void SdlInput::runMenu(int x, int y) {
  // A drawing stroke ends where the menu opens: its release would come to the menu.
  if ((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0)
    pushPointer(Kind::PointerRelease, SDL_BUTTON_LEFT, x, y);
  menu_.open(MenuContext{wait_, keys_.recording(), keys_.deuteranopia()}, x, y);
  picture_.setOverlay(&menu_);
  picture_.paintWhole(false);
  std::optional<MenuAction> chosen;
  while (menu_.model().isOpen() && !quit_) {
    SDL_Event event;
    // Only a notice in the title has a time of its own to go at.
    const int64_t notice = window_.noticeEnds();
    int got = 0;
    if (notice == 0) {
      got = SDL_WaitEvent(&event);
    } else {
      const int64_t left = std::max<int64_t>(notice - steadyMicros(), 0);
      got = SDL_WaitEventTimeout(
          &event, static_cast<int>(std::min<int64_t>((left + 999) / 1000, 1'000'000)));
    }
    if (got == 0) {
      window_.endNoticeIfDue();
      continue;
    }
    const int selected = menu_.model().selected();
    const PointerMenu::Page page = menu_.model().page();
    const std::string path = menu_.model().path();
    handleInMenu(event, chosen);
    if (chosen) {
      if (*chosen == MenuAction::OpenPattern && !SdlFileChooser::available()) {
        // No dialog on this desktop: the path is typed into the menu's own line.
        menu_.model().showPathField();
      } else if (*chosen == MenuAction::About) {
        menu_.model().showAbout(keys_.aboutLines());
      } else {
        menu_.model().close();
        break;
      }
      chosen.reset();
    }
    // Repainted only when the menu looks different; the window's own events repaint
    // through the picture as always.
    if (menu_.model().isOpen() && (selected != menu_.model().selected() ||
                                   page != menu_.model().page() || path != menu_.model().path()))
      picture_.paintWhole(false);
  }
  // The frame covers what the menu lay on.
  picture_.setOverlay(nullptr);
  picture_.paintWhole(false);
  if (chosen) doMenuAction(*chosen, x, y);
}

void SdlInput::handleInMenu(const SDL_Event& event, std::optional<MenuAction>& chosen) {
  PointerMenu& menu = menu_.model();
  const PointerMenu::Page page = menu.page();
  switch (event.type) {
    case SDL_KEYDOWN: {
      skipText_ = false;
      if (windowKey(event.key)) return;
      const SDL_Keycode sym = event.key.keysym.sym;
      if (sym == SDLK_ESCAPE) {
        menu.close();
      } else if (page == PointerMenu::Page::About) {
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_SPACE) menu.close();
      } else if (page == PointerMenu::Page::PathField) {
        if (sym == SDLK_BACKSPACE) {
          menu.backspace();
        } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
          if (!menu.path().empty()) inputs_.push(runtime::InputEvent::droppedFile(menu.path()));
          menu.close();
        }
      } else if (sym == SDLK_UP) {
        menu.up();
      } else if (sym == SDLK_DOWN) {
        menu.down();
      } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        chosen = menu.choose();
      } else {
        // Under a layout of another script the letters go by their places, as the board's
        // keys do.
        const SDL_Scancode place = event.key.keysym.scancode;
        char letter = 0;
        if (sym >= 0 && sym < 0x80) {
          letter = static_cast<char>(sym);
        } else if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
          letter = static_cast<char>('a' + (place - SDL_SCANCODE_A));
        }
        if (letter != 0) chosen = menu.letter(letter);
        skipText_ = true;
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (page == PointerMenu::Page::PathField && !skipText_) menu.type(event.text.text);
      skipText_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN: {
      const int at = menu_.entryAt(event.button.x, event.button.y);
      if (event.button.button != SDL_BUTTON_LEFT || at == SdlMenu::Outside ||
          page == PointerMenu::Page::About) {
        menu.close();
      } else if (at >= 0) {
        chosen = menu.click(at);
      }
      break;
    }
    case SDL_MOUSEMOTION: menu.hover(menu_.entryAt(event.motion.x, event.motion.y)); break;
    // The pointer's other doings mean nothing to the menu, and nothing to the program.
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYUP: break;
    default:
      handle(event);
      if (quit_) menu.close();
      break;
  }
}

void SdlInput::doMenuAction(MenuAction action, int x, int y) {
  switch (action) {
    case MenuAction::Screenshot: keys_.takeScreenshot(); break;
    case MenuAction::Recording: keys_.toggleRecording(); break;
    case MenuAction::FullScreen: keys_.toggleFullscreen(); break;
    case MenuAction::Palette: keys_.togglePalette(); break;
    case MenuAction::Hold: inputs_.push(runtime::InputEvent::pause()); break;
    case MenuAction::Faster:
    case MenuAction::Slower: {
      // The wheel counts over the picture only: the pointer is said to be where the menu
      // opened, or at its corner when that was on the bars.
      runtime::PointerPlace place = picture_.placeOf(x, y);
      if (!place.onPicture) place = runtime::PointerPlace::at(0, 0);
      inputs_.push(
          runtime::InputEvent::pointer(Kind::PointerMove, runtime::PointerButton::None, place));
      inputs_.push(runtime::InputEvent::wheel(action == MenuAction::Faster ? 1 : -1));
      break;
    }
    case MenuAction::ReloadPattern:
      inputs_.push(runtime::InputEvent::ofKey(runtime::KeyText::character('0')));
      break;
    case MenuAction::OpenPattern: chooser_.open(_("Open a pattern file")); break;
    case MenuAction::About: break;  // a page of the menu itself
  }
}

}  // namespace devices
