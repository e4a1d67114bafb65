#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One fixed argument of a macro.
struct MacroParameter {
  enum Type : int32_t { kText = 1, kInteger = 2 };

  int32_t type = kText;
  std::string text;   // a text parameter's value; empty for integers
  int32_t value = 0;  // an integer parameter's value; 0 for texts
};

// A key with an exact set of modifiers, bound to a script function and its fixed arguments.
struct Macro {
  // More are read from the file but not kept; a macro with this many calls nothing.
  static constexpr size_t kMaxParameters = 5;

  int32_t id = 0;
  int32_t key = 0;           // an SDL key symbol; 0 never matches a key press
  uint32_t modifiers = 0;    // SDL modifier bits of Shift, Control and Alt, left and right
  std::string function = "none";
  std::vector<MacroParameter> parameters;
};

// The macros of ./xml/Macros.xml by key; the macros of one key keep the order of the file.
using MacroTable = std::multimap<int32_t, Macro>;

// The table of the loaded game data: made by Game::LoadData, deleted by Game::FreeData.
extern MacroTable* pMacroTable;

// Fills the table from ./xml/Macros.xml; a file that cannot be read leaves it empty.
void LoadMacros(MacroTable& table);
void FreeMacros(MacroTable& table);
// The SDL key symbol of a key name of Macros.xml; 0 for a name it does not know.
int32_t KeyNameToCode(const std::string& name);
int CountMacros(const MacroTable& table, int32_t key);
// The index-th macro of the key in file order, or null.
const Macro* GetMacro(const MacroTable& table, int32_t key, int index);
// The macros that a press of the key runs under the modifier state. Lock keys do not count.
std::vector<Macro> MacrosToRun(const MacroTable& table, int32_t key, SDLMod state);
// Calls the macro's function with its integer arguments and then its text arguments, each
// group in file order.
void ExecuteMacro(const Macro& macro);
