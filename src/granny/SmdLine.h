#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Splits one line of an SMD text file into its tokens, emptying the list first, and returns
// their number. Blanks, tabs, carriage returns, line feeds and double quotes separate tokens; a
// double quote starts a token that runs to the next one, or to the line's end when there is
// none, so a quoted name may hold blanks. Empty tokens are dropped.
size_t SplitSMDLine(const std::string& text, std::vector<std::string>& tokens);

// The last n characters of the text; the whole text when it is shorter.
std::string RightString(const std::string& text, size_t n);
