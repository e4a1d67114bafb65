#pragma once

#include <string>

#include "datawriter/ArtWriter.h"
#include "datawriter/IndexWriter.h"
#include "datawriter/VerdataWriter.h"
#include "loaders/ArtLoader.h"
#include "loaders/GroundTextures.h"
#include "loaders/GumpLoader.h"
#include "loaders/VerdataLoader.h"
#include "renderer/TextureBuffer.h"
#include "support/ScratchDir.h"

// A land tile entry of one colour.
inline std::vector<uint8_t> LandTileOf(uint16_t color) {
  std::vector<uint8_t> entry;
  datawriter::EncodeLandTile(datawriter::Image16(44, 44, color), entry);
  return entry;
}

// The game's image files, built by a test with the data writer, written to a scratch folder
// and opened by the global loaders; everything is closed and the caches emptied at the end.
struct ImageFiles {
  testsupport::ScratchDir dir;
  datawriter::IndexWriter art;
  datawriter::IndexWriter texmaps;
  datawriter::IndexWriter gumps;
  datawriter::VerdataWriter verdata;

  ImageFiles() {
    // Every file has at least one entry, so the loaders always have something to open.
    art.SetCount(0x4001);
    texmaps.SetCount(1);
    gumps.SetCount(1);
  }
  ~ImageFiles() {
    pTextureBuffer.Reset();
    pArtLoader.DeInit();
    pGroundTextureLoader.DeInit();
    pGumpLoader.DeInit();
    pVerdataLoader.DeInit();
  }

  void Open() {
    art.Write(dir.File("art.mul"), dir.File("artidx.mul"));
    texmaps.Write(dir.File("texmaps.mul"), dir.File("texidx.mul"));
    gumps.Write(dir.File("gumpart.mul"), dir.File("gumpidx.mul"));
    verdata.Write(dir.File("verdata.mul"));
    pGroundTextureLoader.Init(dir.File("texmaps.mul"), dir.File("texidx.mul"));
    pArtLoader.Init(dir.File("art.mul"), dir.File("artidx.mul"));
    pGumpLoader.Init(dir.File("gumpart.mul"), dir.File("gumpidx.mul"));
    pVerdataLoader.Init(dir.File("verdata.mul"));
  }
};
