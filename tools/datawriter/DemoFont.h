#pragma once

#include <string>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// The 224 glyphs (character codes 32 to 255, read as Latin-1) of a TrueType font rendered at a
// pixel size, each in a cell of its advance by the font's height, in the bitmap fonts' colours:
// grey levels whose 5-bit red value grows with the coverage, 0 where nothing is drawn. False
// with the reason when the font cannot be opened.
bool RenderBitmapFont(const std::string& ttfPath, int pixelSize, std::vector<Image16>& glyphs, std::string& error);

// The demo's bitmap fonts 0 to 4, each its 224 glyphs: 0 DejaVu Sans at 12 pixels, 1 its bold
// at 16 with a shadow (titles), 2 Sans at 14, 3 bold at 12, 4 DejaVu Serif at 14.
bool MakeDemoFonts(std::vector<std::vector<Image16>>& fonts, std::string& error);

}  // namespace datawriter
