#include "SDLEvent.h"

#include <cstdlib>

#include "KeyboardState.h"
#include "Logger.h"
#include "SDLScreen.h"
#include "Ticks.h"

void SDLEvent::Poll() {
  uint32_t now = GetTicks();
  clicks_.Expire(now);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, now);
}

void SDLEvent::HandleEvent(const SDL_Event& event, uint32_t now) {
  switch (event.type) {
    case SDL_KEYDOWN:
      HandleKey(event.key.keysym);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(&event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(event.button, now);
      break;
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_VIDEORESIZE:
      if (pSDLScreen) pSDLScreen->Resize(event.resize.w, event.resize.h);
      break;
    default:
      break;
  }
}

void SDLEvent::HandleButton(const SDL_MouseButtonEvent& button, uint32_t now) {
  if (button.button == SDL_BUTTON_WHEELUP || button.button == SDL_BUTTON_WHEELDOWN) return;
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    pressX_ = button.x;
    pressY_ = button.y;
    return;
  }
  dragging_ = false;
  clicks_.Release(button.x, button.y, button.button, now);
}

void SDLEvent::HandleKey(const SDL_keysym& key) {
  // Escape ends the program; so does any key pressed while Escape is held.
  if (pKeyboardState.isHeld(SDLK_ESCAPE)) quit_ = true;
}

void SDLEvent::HandleMouseMotion(const SDL_MouseMotionEvent* motion) {
  if (!motion) {
    pLog.Write("Null event pointer in SDLEvent::HandleMouseMotion");
    return;
  }
  const Uint8 buttons = motion->state;
  const bool left = buttons & SDL_BUTTON(SDL_BUTTON_LEFT);
  const bool turning = buttons & (SDL_BUTTON(SDL_BUTTON_MIDDLE) | SDL_BUTTON(SDL_BUTTON_RIGHT));
  if (turning && left) cameraDragging_ = true;
  if (!turning) cameraDragging_ = false;
  if (left && !dragging_ && abs(motion->x - pressX_) > kDragDistance && abs(motion->y - pressY_) > kDragDistance) {
    dragging_ = true;
  }
}
