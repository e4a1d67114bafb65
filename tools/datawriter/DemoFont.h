#pragma once

#include <string>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// The 224 glyphs (character codes 32 to 255, read as Latin-1) of a TrueType font rendered at a
// pixel size, in the bitmap fonts' colours: grey levels whose 5-bit red value grows with the
// coverage, 0 where nothing is drawn. False with the reason when the font cannot be opened.
bool RenderBitmapFont(const std::string& ttfPath, int pixelSize, std::vector<Image16>& glyphs, std::string& error);

}  // namespace datawriter
