#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "granny/GrannyRecords.h"

class GrannyStream;

// The lists that the sections of a Granny file are read into: a string table, key/value
// objects, meshes, bones, bone ties, texture infos, texture polygons and animation tracks.
struct cGrannyItemList {
  cGrannyItemList() = default;
  cGrannyItemList(const cGrannyItemList&) = delete;
  cGrannyItemList& operator=(const cGrannyItemList&) = delete;

  // Called with the stream just after a main-list entry's type word: reads the rest of the
  // entry, the section it points to and the section's chunk tree, then returns the stream to
  // the end of the entry. False, with a message, when the section is damaged.
  bool ReadSection(GrannyStream& stream);

  // The first string equal to the text without regard to case; 0 when there is none.
  uint32_t GetStringIndex(const std::string& text) const;
  // Empty when the index is beyond the table.
  std::string GetString(uint32_t index) const;
  // The "__FileName" of the first texture info's object, after its last backslash.
  std::string GetTextureFileName() const;
  // The shortest track length, 0 without tracks.
  float GetMinTrackLength() const;
  // Frees what only building the model needs: the strings, the objects and the bone ties.
  void ReleaseLoadData();

  uint32_t stringCount = 0;  // as the file gives it
  std::vector<std::string> strings;
  std::vector<cGrannyObject> objects;
  std::vector<cGrannyMesh> meshes;
  std::vector<std::unique_ptr<cGrannyBone>> bones;
  cGrannyBoneTies boneTies;
  std::vector<cGrannyTextureInfo> textureInfos;
  std::vector<cGrannyTexturePolygon> texturePolygons;
  std::vector<cGrannyTrack> tracks;
};
