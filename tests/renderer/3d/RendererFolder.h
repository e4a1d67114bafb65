#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datawriter/ArtWriter.h"
#include "datawriter/IndexWriter.h"
#include "datawriter/MapsXmlWriter.h"
#include "datawriter/TextureWriter.h"
#include "gui/GUIHandler.h"
#include "loaders/ArtLoader.h"
#include "loaders/MapInfo.h"
#include "support/ScratchDir.h"

inline const char* const kFaces[] = {"east", "top", "west", "north", "south"};

// A run folder for a renderer without the game's data: xml/Maps.xml (map 0 with the default
// sky box, map 3 with its own), an art file with one cursor, and sky box images of one colour
// per face as a test writes them.
class RendererFolder {
 public:
  RendererFolder() : cwd_(dir_.Path()) {
    MapInfoEntry felucca;
    felucca.id = 0;
    felucca.width = felucca.height = 32;
    MapInfoEntry dungeon = felucca;
    dungeon.id = 3;
    dungeon.skybox = "textures/dungeon/sky";
    std::filesystem::create_directories(dir_.File("xml"));
    datawriter::WriteMapsXml(dir_.File("xml/Maps.xml"), {felucca, dungeon});
    pMapInfoLoader.Init();
    // Of the cursors only the normal one (slot 2).
    datawriter::IndexWriter art;
    art.SetCount(0x8000);
    art.Add(24689, datawriter::EncodeStaticArt(datawriter::Image16(12, 20, 0xFFFF)));
    art.Write(dir_.File("art.mul"), dir_.File("artidx.mul"));
    pArtLoader.Init(dir_.File("art.mul"), dir_.File("artidx.mul"));
  }
  ~RendererFolder() {
    pArtLoader.DeInit();
    pMapInfoLoader.DeInit();
    pGUIHandler.Reset();
  }

  void WriteFaces(const std::string& name, const uint32_t colours[5]) const {
    std::string error;
    for (int face = 0; face < 5; ++face) {
      ASSERT_TRUE(datawriter::WriteJpeg(dir_.File(name + "_" + kFaces[face] + ".jpg"),
                                        datawriter::ImageRGBA(16, 16, colours[face]), error))
          << error;
    }
  }

 private:
  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_;
};
