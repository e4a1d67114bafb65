#pragma once

#include <map>
#include <string>

// The description of one map (facet): the map files hold no sizes, so they come from here.
struct MapInfoEntry {
  int id = 0;
  int width = 0;   // in blocks of 8 x 8 cells
  int height = 0;  // in blocks
  std::string name;
  std::string skybox;  // the sky box images' name, empty for the default
  int baseId = -1;     // the map whose files this map uses, or -1
  int fogRed = 255;
  int fogGreen = 255;
  int fogBlue = 255;
};

// The map descriptions of xml/Maps.xml by map id.
class cMapInfoLoader {
 public:
  virtual ~cMapInfoLoader() = default;

  // Reads the file, first dropping what an earlier Init read. Throws cException "Couldn't find
  // maps.xml" when it cannot be parsed and "Couldn't find maps node." without a MAPS element.
  void Init(const std::string& path = "xml/Maps.xml");
  void DeInit() { entries_.clear(); }
  // Null for an id that no MAP element describes.
  const MapInfoEntry* GetMapInfo(int id) const;

 private:
  std::map<int, MapInfoEntry> entries_;
};

extern cMapInfoLoader pMapInfoLoader;
