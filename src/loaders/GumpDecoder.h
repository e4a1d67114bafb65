#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loaders/PixelImage.h"

constexpr int kMaxGumpSize = 1024;
// Tiled gumps fill a size asked for by scripts and server dialogs: bounded so that a wild size
// cannot exhaust memory.
constexpr int kMaxTiledGumpSize = 4096;

// A gump entry of width x height (taken from its index record): a table of row positions in
// 4-byte units from the entry's start, then runs {colour, pixel count} that cover each row.
// The buffer is padded to powers of two from 1; rows are not flipped. False, with the reason,
// for a size above kMaxGumpSize, a row outside the entry, or runs that leave the entry or
// overfill their row.
bool DecodeGumpBytes(const std::vector<uint8_t>& entry, int width, int height, PixelImage& out, std::string& error);

// The gump repeated to fill width x height (below 1: the gump's own size) in a buffer padded
// to powers of two from 64. False for a gump without pixels or a size above kMaxTiledGumpSize.
bool TileGump(const PixelImage& gump, int width, int height, PixelImage& out);
