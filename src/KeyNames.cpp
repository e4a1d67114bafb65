/*
 * Turns a key's name into its SDL key code, looking first in a table of named keys and then taking
 * a one-character name as its own code.
 */
#include <SDL.h>

#include "MacroTable.h"

namespace {

// Searched from the top before the one-character rule, so a single-character name added here would
// override that character's own code.
const struct {
  const char* name;
  int32_t code;
} kKeyNames[] = {
    {"space", SDLK_SPACE},
    {"backspace", SDLK_BACKSPACE},
    {"enter", SDLK_RETURN},
    {"clear", SDLK_CLEAR},
    {"tab", SDLK_TAB},
    {"esc", SDLK_ESCAPE},
    {"keypad0", SDLK_KP0},
    {"keypad1", SDLK_KP1},
    {"keypad2", SDLK_KP2},
    {"keypad3", SDLK_KP3},
    {"keypad4", SDLK_KP4},
    {"keypad5", SDLK_KP5},
    {"keypad6", SDLK_KP6},
    {"keypad7", SDLK_KP7},
    {"keypad8", SDLK_KP8},
    {"keypad9", SDLK_KP9},
    {"keypad_period", SDLK_KP_PERIOD},
    {"keypad_divide", SDLK_KP_DIVIDE},
    {"keypad_multiply", SDLK_KP_MULTIPLY},
    {"keypad_minus", SDLK_KP_MINUS},
    {"keypad_plus", SDLK_KP_PLUS},
    {"keypad_enter", SDLK_KP_ENTER},
    {"keypad_equals", SDLK_KP_EQUALS},
    {"up", SDLK_UP},
    {"down", SDLK_DOWN},
    {"right", SDLK_RIGHT},
    {"left", SDLK_LEFT},
    {"ins", SDLK_INSERT},
    {"home", SDLK_HOME},
    {"end", SDLK_END},
    {"page_up", SDLK_PAGEUP},
    {"page_down", SDLK_PAGEDOWN},
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"F3", SDLK_F3},
    {"F4", SDLK_F4},
    {"F5", SDLK_F5},
    {"F6", SDLK_F6},
    {"F7", SDLK_F7},
    {"F8", SDLK_F8},
    {"F9", SDLK_F9},
    {"F10", SDLK_F10},
    {"F11", SDLK_F11},
    {"F12", SDLK_F12},
};

}  // namespace

// Names match exactly, case included: "F1" is found, while "f1" is not in the table and is too
// long for a character, so it gives 0. "a" gives 97.
int32_t KeyNameToCode(const std::string& name) {
  for (const auto& key : kKeyNames) {
    if (name == key.name) return key.code;
  }
  // A lower-case letter or a digit names itself, as SDL's key symbols do; the byte is signed.
  if (name.size() == 1) return int8_t(name[0]);
  // Unknown and empty names end here; 0 is SDLK_UNKNOWN, which no table entry uses.
  return 0;
}
