#pragma once

#include "datawriter/DemoWorld.h"
#include "loaders/MapInfo.h"
#include "loaders/StaticModelLoader.h"
#include "loaders/TileDataLoader.h"
#include "loaders/UOMap.h"
#include "support/ScratchDir.h"

#include <memory>
#include <string>

// The demo world written to a scratch folder and opened as the current map with its tile data
// and its static models, for as long as this object lives; map stays null when the world
// could not be written.
struct DemoWorldOnDisk {
  DemoWorldOnDisk() {
    if (!datawriter::DemoWorld::Write(scratch.Path(), error)) return;
    {
      testsupport::WorkingDir inside(scratch.Path());
      pMapInfoLoader.Init();
    }
    map = std::make_unique<UOMapLoader>(scratch.File("map0.mul"), scratch.File("statics0.mul"),
                                        scratch.File("staidx0.mul"), 0);
    pMapLoader = map.get();
    pTileDataLoader.Init(scratch.File("tiledata.mul"));
    pStaticModelLoader.Init(scratch.File("data/models.qxm"));
    pStaticShapes = &pStaticModelLoader;
  }
  ~DemoWorldOnDisk() {
    pStaticShapes = nullptr;
    pStaticModelLoader.DeInit();
    pMapLoader = nullptr;
    pTileDataLoader.DeInit();
    pMapInfoLoader.DeInit();
  }

  testsupport::ScratchDir scratch;
  std::string error;
  std::unique_ptr<UOMapLoader> map;
};
