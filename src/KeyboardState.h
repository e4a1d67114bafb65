#pragma once

#include <SDL.h>

// What the program asks of the keyboard outside of key events: whether a key is held now and
// which modifiers are. SDL's answers by default; tests install their own in pKeyboardState.
struct KeyboardState {
  bool (*isHeld)(SDLKey key);
  SDLMod (*modifiers)();
};

extern KeyboardState pKeyboardState;

// SDL's answer for one key, from its keyboard state array.
bool SDLKeyIsHeld(SDLKey key);
