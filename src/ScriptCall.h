#pragma once

#include <string>

// How the game calls a script function by name, without arguments: through the script host,
// or a recorder that a test puts here.
using ScriptCall = void (*)(const std::string& function);
extern ScriptCall pScriptCall;

// The script host's call; a script error is logged by the host and goes no further.
void CallScriptHost(const std::string& function);
