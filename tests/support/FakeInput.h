#pragma once

#include <SDL.h>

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

// Stands in for SDL's keyboard state while it lives: no modifiers, and Escape held only when
// the test says so.
class FakeKeyboard {
 public:
  FakeKeyboard() : saved_(pKeyboardState) {
    escapeHeld_ = false;
    pKeyboardState = {Held, NoModifiers};
  }
  ~FakeKeyboard() { pKeyboardState = saved_; }
  FakeKeyboard(const FakeKeyboard&) = delete;
  FakeKeyboard& operator=(const FakeKeyboard&) = delete;

  void HoldEscape(bool held) { escapeHeld_ = held; }

 private:
  static bool Held(SDLKey key) { return key == SDLK_ESCAPE && escapeHeld_; }
  static SDLMod NoModifiers() { return KMOD_NONE; }
  static inline bool escapeHeld_ = false;
  KeyboardState saved_;
};

}  // namespace testsupport
