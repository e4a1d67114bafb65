#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loaders/PixelImage.h"

// The two image kinds of art.mul, decoded from an entry's bytes into pixels.

constexpr int kLandTileSize = 44;
constexpr size_t kLandTileBytes = 1012 * 2;  // the colours of the diamond; entries pad them to 2048
constexpr int kMaxStaticArtSize = 1024;

// A land tile: the 44 x 44 diamond, row by row from the top, turned into a 44 x 44 square whose
// corners are the diamond's top (0, 0), right (43, 0), left (0, 43) and bottom (43, 43). Every
// pixel is opaque. False when fewer than kLandTileBytes are given.
bool DecodeLandTile(const std::vector<uint8_t>& bytes, PixelImage& out);

// Static art: a header with the size, a table of row positions and runs of pixels per row. The
// image is stored upside down (its top row in the last buffer row); with powerOfTwo the buffer
// is padded to powers of two from 64, with clearBorder the image's outer frame is made
// transparent. False, with the reason, for a damaged entry: a size of 0 or above
// kMaxStaticArtSize, a row or run outside the entry, or a run past the image width.
bool DecodeStaticArt(const std::vector<uint8_t>& entry, bool powerOfTwo, bool clearBorder, PixelImage& out,
                     std::string& error);
