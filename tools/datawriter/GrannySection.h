#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/GrannyWriter.h"

namespace datawriter {

// The pieces of one Granny section as plain lists, in the numbering the file uses: strings by
// index, objects by 1-based index, bones by index, bone ties by index.

// Key/value pairs of string indices.
struct GrannyObject {
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
};

// A bone relative to its parent; a bone whose parent is its own index is a root.
struct GrannyBone {
  uint32_t parent = 0;
  std::array<float, 3> position = {};
  std::array<float, 4> rotation = {0, 0, 0, 1};  // a quaternion {x, y, z, w}
};

struct GrannyBoneTies {
  std::vector<uint32_t> boneNumbers;                // entry i: the number of bone i
  std::vector<std::array<uint32_t, 8>> tieRecords;  // word 0: the bone the tie stands for
  std::vector<uint32_t> objectIndices;              // bone number k's object: entry k - 1
};

struct GrannyWeight {
  uint32_t boneTie = 0;
  float weight = 0;
};

struct GrannyMesh {
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<float, 3>> normals;
  std::vector<std::array<float, 2>> textureCoordinates;
  std::vector<std::vector<GrannyWeight>> weights;  // one list per vertex
  std::vector<std::array<uint32_t, 6>> polygons;   // words 0 to 2: the corners
  uint32_t objectIndex = 0;
  // The object-index chunk comes last and makes a reader read the blocks: without it a mesh has
  // offsets but no blocks.
  bool objectIndexChunk = true;
};

// A chunk left out keeps, in the reader, what the texture info before it held.
struct GrannyTextureInfo {
  std::optional<std::array<uint32_t, 3>> words;
  std::optional<uint32_t> objectIndex;
};

// One block of texture polygons {word 0; the texture-coordinate indices of three corners},
// written as records of four words or, padded, of seven.
struct GrannyTexturePolygons {
  bool sevenWords = false;
  std::vector<std::array<uint32_t, 4>> polygons;
};

struct GrannyTrack {
  uint32_t bone = 0;  // a bone number
  std::vector<float> positionTimes;
  std::vector<std::array<float, 3>> positions;
  std::vector<float> rotationTimes;
  std::vector<std::array<float, 4>> rotations;
  std::vector<float> thirdTimes;
  std::vector<std::array<float, 3>> thirdValues;
};

struct GrannySection {
  std::vector<std::string> strings;
  std::vector<GrannyObject> objects;
  std::vector<GrannyBone> bones;
  GrannyBoneTies boneTies;
  std::vector<GrannyMesh> meshes;
  std::vector<GrannyTextureInfo> textureInfos;
  std::vector<GrannyTrack> tracks;
  std::vector<GrannyTexturePolygons> texturePolygons;
  // Further top-level chunks, written after the rest.
  std::vector<GrannyChunk> extraChunks;
};

// The section's chunk trees: each list that holds something under its top-level chunk, in the
// order of the fields above, then the extra chunks and the end chunk 0xCA5EFFFF. Texture
// polygons come last but for the extras, so that dropping the end chunk leaves their block
// without a node record after it.
std::vector<GrannyChunk> GrannySectionChunks(const GrannySection& section);

// A whole file: sections 0xCA5E0101 and 0xCA5E0102 with nothing but the end chunk, then the
// section as 0xCA5E0103.
std::vector<uint8_t> WriteGrannyFile(const GrannySection& section, GrannyLayout* layout = nullptr);

}  // namespace datawriter
