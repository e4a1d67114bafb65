#include "SDLEvent.h"

#include <cstdlib>

#include "Config.h"
#include "Game.h"
#include "KeyboardState.h"
#include "Logger.h"
#include "MacroTable.h"
#include "SDLScreen.h"
#include "Ticks.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "renderer/Character.h"
#include "renderer/3d/Camera.h"

namespace {

// Mouse positions reach the GUI less the offset that the whole GUI is drawn at.
gui_message MouseMessage(int32_t type, int x, int y) {
  return {type, x - pGUIHandler.GetTranslateX(), y - pGUIHandler.GetTranslateY()};
}

}  // namespace

void SDLEvent::Poll() {
  uint32_t now = GetTicks();
  if (const std::optional<Click> single = clicks_.Expire(now)) pGame.Click(single->button, single->x, single->y, false);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, now);
  WalkWithArrows();
}

void SDLEvent::WalkWithArrows() {
  // The client is looked up for each key: a step that fails to send may end the connection.
  if (pKeyboardState.isHeld(SDLK_LEFT) && pClient) pClient->WalkRelative(0);
  if (pKeyboardState.isHeld(SDLK_RIGHT) && pClient) pClient->WalkRelative(1);
  if (pKeyboardState.isHeld(SDLK_UP) && pClient) pClient->WalkRelative(2);
  if (!pKeyboardState.isHeld(SDLK_DOWN) || !pClient) {
    backDirection_ = kNoBackDirection;
    return;
  }
  // Down walks back: the way behind the player when the key went down, turning there first.
  // Taken afresh every frame, the way behind would swap with each turn.
  if (backDirection_ == kNoBackDirection) {
    const cCharacter* player = pClient->GetPlayerCharacter();
    if (!player) return;
    const int facing = player->direction & 7;
    backDirection_ = facing >= 4 ? facing - 4 : facing + 4;
  }
  pClient->WalkDirection(uint8_t(backDirection_ | netRunMode));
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
  if (button.button == SDL_BUTTON_WHEELUP || button.button == SDL_BUTTON_WHEELDOWN) {
    // The wheel zooms the camera, over the GUI as well, and never makes a click.
    if (button.type == SDL_MOUSEBUTTONDOWN) pCamera.Zoom(button.button == SDL_BUTTON_WHEELUP ? -0.8f : 0.8f);
    return;
  }
  const bool press = button.type == SDL_MOUSEBUTTONDOWN;
  if (!press) {
    pGUIHandler.SetDragging(false);
    dragging_ = false;
    // A release that ends a drag drops the item and is used up.
    if (pGame.Drop(button.x, button.y)) return;
  }
  // What a control takes reaches the scripts in the game step's pump.
  gui_message message = MouseMessage(press ? gui_message::kMouseDown : gui_message::kMouseUp, button.x, button.y);
  message.a3 = button.button;
  if (pGUIHandler.HandleMessage(&message)) return;
  if (press) {
    pGame.ButtonDown(button.x, button.y, button.button);
    pressX_ = button.x;
    pressY_ = button.y;
    return;
  }
  pGame.ButtonUp(button.x, button.y, button.button);
  if (const std::optional<Click> click = clicks_.Release(button.x, button.y, button.button, now)) {
    pGame.Click(click->button, click->x, click->y, click->isDouble);
  }
}

void SDLEvent::TurnInFirstPerson() {
  if (!pClient || PERSPECTIVE != 1 || !pKeyboardState.isHeld(SDLK_UP)) return;
  const cCharacter* player = pClient->GetPlayerCharacter();
  if (!player) return;
  // Walking ahead, the player turns toward where the camera looks.
  const float angle = pCamera.yaw + player->facing;
  if (angle > kTurnLeftAbove) {
    pClient->WalkRelative(0);
  } else if (angle < kTurnRightBelow) {
    pClient->WalkRelative(1);
  }
}

void SDLEvent::HandleKey(const SDL_keysym& key) {
  // Macros run whether or not a control then takes the key. The modifiers are those SDL noted
  // with the key: a frame pumps every event that came since the last one, so by now a quick
  // chord may have been let go. The macros are copied first: a macro's script may free the
  // game data, and the table with it.
  if (pMacroTable) {
    for (const Macro& macro : MacrosToRun(*pMacroTable, key.sym, key.mod)) ExecuteMacro(macro);
  }
  const gui_message message{gui_message::kKey, key.unicode ? key.unicode : uint16_t(key.sym), key.mod};
  if (pGUIHandler.HandleMessage(&message)) {
    pGUIHandler.ProcessMessages();
    return;
  }
  // Escape ends the program; so does any key pressed while Escape is held.
  if (pKeyboardState.isHeld(SDLK_ESCAPE)) quit_ = true;
}

void SDLEvent::HandleMouseMotion(const SDL_MouseMotionEvent* motion) {
  if (!motion) {
    pLog.Write("Null event pointer in SDLEvent::HandleMouseMotion");
    return;
  }
  const Uint8 buttons = motion->state;
  if (!cameraDragging_) pGUIHandler.SetMousePosition(motion->x, motion->y);
  pGame.DragMotion(motion->x, motion->y);
  gui_message message = MouseMessage(gui_message::kMouseMotion, motion->x, motion->y);
  message.a3 = motion->xrel;
  message.a4 = motion->yrel;
  message.a5 = buttons;
  if (pGUIHandler.HandleMessage(&message)) {
    pGUIHandler.ProcessMessages();
    return;
  }
  const bool left = buttons & SDL_BUTTON(SDL_BUTTON_LEFT);
  const bool turning = buttons & (SDL_BUTTON(SDL_BUTTON_MIDDLE) | SDL_BUTTON(SDL_BUTTON_RIGHT));
  if (turning && left) {
    pCamera.Rotate(motion->yrel / 3.0f, 0, -motion->xrel / 3.0f);
    cameraDragging_ = true;
  }
  if (turning) TurnInFirstPerson();
  if (!turning) cameraDragging_ = false;
  if (left && !dragging_ && abs(motion->x - pressX_) > kDragDistance && abs(motion->y - pressY_) > kDragDistance) {
    pGame.BeginDragFromWorld(pressX_, pressY_);
    dragging_ = true;
  }
  pGame.Hover(motion->x, motion->y);
}
