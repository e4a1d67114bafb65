#pragma once

#include <string>
#include <vector>

// Cuts text into the pieces between occurrences of delimiter. Empty pieces are kept: "a,,b"
// gives a, "" and b, a trailing delimiter gives an empty last piece, an empty text one empty
// piece. An empty delimiter gives the whole text as the only piece.
void SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& out);
