#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// A gump entry: the row table (positions in 4-byte units from the entry's start) and runs of
// equal colours, each {colour, count}, covering every row.
std::vector<uint8_t> EncodeGump(const Image16& image);
// The index extra that carries a gump's size: width << 16 | height.
int32_t GumpExtra(const Image16& image);

// quarn-datawriter gumps OUTDIR ID:IMAGE...
int RunGumpsCommand(const std::vector<std::string>& args);

}  // namespace datawriter
