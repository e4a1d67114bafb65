#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// A land tile entry of 2048 bytes: the 1012 colours of the diamond read from a 44 x 44 image
// that shows the tile as the game draws it (rows of 2, 4, ... 44, 44, ... 2 centred pixels),
// then padding. False for another image size.
bool EncodeLandTile(const Image16& diamond, std::vector<uint8_t>& out);

// A static art entry: the header, the row positions and runs of the non-transparent pixels.
std::vector<uint8_t> EncodeStaticArt(const Image16& image);

// The entry of art id `id`: a land tile below 0x4000, static art from there on. False, after a
// line on standard error, for a land tile that is not 44 x 44.
bool EncodeArt(int id, const Image16& image, std::vector<uint8_t>& out);

// quarn-datawriter art OUTDIR ID:IMAGE...: ids below 0x4000 are land tiles, the others static art.
int RunArtCommand(const std::vector<std::string>& args);

}  // namespace datawriter
