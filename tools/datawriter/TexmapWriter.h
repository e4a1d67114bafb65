#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// A texture-map entry: the colours row by row. Only 64 x 64 and 128 x 128 images make one;
// extra receives the index extra that selects the size (1 for 128, else 0).
bool EncodeTexmap(const Image16& image, std::vector<uint8_t>& out, int32_t& extra);

// quarn-datawriter texmaps OUTDIR ID:IMAGE...
int RunTexmapsCommand(const std::vector<std::string>& args);

}  // namespace datawriter
