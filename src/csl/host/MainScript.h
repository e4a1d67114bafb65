#pragma once

#include <string>

// Where the main script lies for a SCRIPTS_PATH value: "root" (the whole text, as written)
// means script/ itself, any other value a folder inside it.
std::string MainScriptPath(const std::string& scriptsPath);
