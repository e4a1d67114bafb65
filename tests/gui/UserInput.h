#pragma once

#include "SDLEvent.h"
#include "Ticks.h"
#include "gui/GUIHandler.h"
#include "support/FakeInput.h"

namespace guitest {

// Mouse input as a user gives it, through the program's event pump, with the root's pump run
// after each event as the game step would run it.
class UserInput {
 public:
  void Press(int x, int y) { Send(testsupport::ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y)); }
  void Release(int x, int y) { Send(testsupport::ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  void Move(int x, int y, bool held) { Send(testsupport::MotionEvent(x, y, held ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0)); }
  void Send(const SDL_Event& event) {
    pump_.HandleEvent(event, GetTicks());
    pGUIHandler.ProcessMessages();
  }

 private:
  testsupport::FakeKeyboard keyboard_;
  SDLEvent pump_;
};

}  // namespace guitest
