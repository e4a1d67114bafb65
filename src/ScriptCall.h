#pragma once

#include <string>

// How the game calls a script function by name, without arguments: the script host puts its
// call here when it starts (tests put a recorder). While it is null there are no scripts, and
// nothing is called.
using ScriptCall = void (*)(const std::string& function);
extern ScriptCall pScriptCall;
