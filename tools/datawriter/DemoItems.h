#pragma once

#include "datawriter/IndexWriter.h"
#include "datawriter/TileDataWriter.h"

namespace datawriter {

// The demo's items of DemoGumpIds.h: the wearables with their layers and animation ids, the
// gold coins, the bag and the colour swatch. Their tile data, and their art as pictures of a
// size that fits a container.
void AddDemoItemTiles(TileDataWriter& tiles);
void AddDemoItemArt(IndexWriter& art);

}  // namespace datawriter
