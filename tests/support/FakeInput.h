/*
 * Builds SDL events by hand and replaces the keyboard state, so input code can be tested without a
 * real keyboard or mouse. The event builders zero the whole event and fill in only the fields
 * given. FakeKeyboard swaps the global pKeyboardState for its own functions and puts the saved one
 * back when destroyed, so nested instances must end in reverse order.
 */
#pragma once

#include <SDL.h>

#include <set>

#include "KeyboardState.h"

namespace testsupport {

// SDL's input events as the event pump receives them.
inline SDL_Event KeyEvent(SDLKey key, Uint16 unicode = 0, SDLMod mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.unicode = unicode;
  event.key.keysym.mod = mod;
  return event;
}

inline SDL_Event ButtonEvent(Uint8 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.button = button;
  // SDL stores positions unsigned: -1 would arrive as 65535.
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  return event;
}

inline SDL_Event MotionEvent(int x, int y, Uint8 buttons, int dx = 0, int dy = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = static_cast<Uint16>(x);
  event.motion.y = static_cast<Uint16>(y);
  event.motion.xrel = static_cast<Sint16>(dx);
  event.motion.yrel = static_cast<Sint16>(dy);
  event.motion.state = buttons;
  return event;
}

// Stands in for SDL's keyboard state while it lives: no modifiers, and only the keys the test
// holds are held.
class FakeKeyboard {
 public:
  FakeKeyboard() : saved_(pKeyboardState) {
    // The set is static because the hooks are plain functions without an instance; clearing it
    // drops keys an earlier instance still held.
    held_.clear();
    pKeyboardState = {Held, NoModifiers};
  }
  ~FakeKeyboard() { pKeyboardState = saved_; }
  FakeKeyboard(const FakeKeyboard&) = delete;
  FakeKeyboard& operator=(const FakeKeyboard&) = delete;

  void Hold(SDLKey key, bool held = true) {
    if (held) {
      held_.insert(key);
    } else {
      held_.erase(key);
    }
  }
  void HoldEscape(bool held) { Hold(SDLK_ESCAPE, held); }
  void ReleaseAll() { held_.clear(); }

 private:
  static bool Held(SDLKey key) { return held_.count(key) > 0; }
  static SDLMod NoModifiers() { return KMOD_NONE; }
  static inline std::set<SDLKey> held_;
  KeyboardState saved_;
};

}  // namespace testsupport
