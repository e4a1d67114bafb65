#pragma once

#include "csl/ZString.h"

// File-name helpers of the engine: script files, included files and libraries are named by
// script text and found through these.

// The extension runs from the last '.' that follows the last directory separator ("." included).
void splitExtension(const ZString& name, ZString& stem, ZString& extension);
// The directory keeps its final separator; without one it is empty.
void splitPath(const ZString& name, ZString& directory, ZString& file);
ZString fileNameOf(const ZString& name);
// The name itself when it has an extension, else the name and the given extension.
ZString withDefaultExtension(const ZString& name, const ZString& extension);
ZString fullPath(const ZString& name);
// The full path of the name when it exists; else, for a name without a directory, of the first
// match along the entries of the environment variable; else empty.
ZString findFile(const ZString& name, const ZString& variable);
