/*
 * Answers from SDL's key array, with false for codes outside it.
 */
#include "KeyboardState.h"

bool SDLKeyIsHeld(SDLKey key) {
  int count = 0;
  const Uint8* keys = SDL_GetKeyState(&count);
  return keys && key >= 0 && key < count && keys[key];
}
