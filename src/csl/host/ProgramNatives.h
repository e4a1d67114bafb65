#pragma once

#include <vector>

#include "csl/host/CSLHandler.h"

// Every native the program offers its scripts, in the order they are registered.
const std::vector<NativeEntry>& ProgramNatives();
