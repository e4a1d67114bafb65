#pragma once

#include <string>
#include <vector>

// How the game calls a script function by name with text arguments: through the script host,
// or a recorder that a test puts here.
using ScriptCall = void (*)(const std::string& function, const std::vector<std::string>& arguments);
extern ScriptCall pScriptCall;

// The script host's call with at most four arguments; a script error is logged by the host
// and goes no further.
void CallScriptHost(const std::string& function, const std::vector<std::string>& arguments);
