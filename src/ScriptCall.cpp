#include "ScriptCall.h"

#include "csl/host/CSLHandler.h"

void CallScriptHost(const std::string& function) { pCSLHandler.ExecuteFunction(function.c_str()); }
