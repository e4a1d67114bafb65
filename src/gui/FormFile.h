#pragma once

#include <cstdint>
#include <string>

// Form files: XML documents that describe one screen of controls, with their script functions.
namespace GUI {

// The script that comes with a form file: the form's own name (after its last '/') with what
// follows its last '.' replaced by "csl"; empty for a name without '.'.
std::string CompanionScript(const std::string& formFile);

// Reads a form file and adds its controls the script way, at (x, y) plus their own places; the
// names of the last form's controls are forgotten first. With `isContainer` the controls go
// into a new top-level container at (x, y), whose id is the result, and the current script
// container is 0 afterwards, whatever happened; without, the result is 0 and the current
// script container stays. A file that cannot be read logs "Error: loading in FILE" and gives 0;
// the controls made before a failure stay.
int32_t LoadForm(const std::string& file, int32_t x, int32_t y, bool isContainer);

}  // namespace GUI
