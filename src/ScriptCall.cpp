/*
 * Passes text arguments to the script host in four fixed slots; unused slots are null, extras are
 * dropped.
 */
#include "ScriptCall.h"

#include "csl/host/CSLHandler.h"

void CallScriptHost(const std::string& function, const std::vector<std::string>& arguments) {
  const char* args[4] = {};
  for (size_t i = 0; i < arguments.size() && i < 4; ++i) args[i] = arguments[i].c_str();
  pCSLHandler.ExecuteFunction(function.c_str(), args[0], args[1], args[2], args[3]);
}
