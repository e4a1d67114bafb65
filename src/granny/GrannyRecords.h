#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The plain records that a Granny file's chunks are read into. Points and directions are four
// floats with a fourth component 0, quaternions {x, y, z, w}; matrices are 16 floats in
// OpenGL's column-major order.

using GrannyVector = std::array<float, 4>;

// Key/value pairs of string indices. A key may come more than once; the first pair counts.
struct cGrannyObject {
  std::vector<uint32_t> keys;
  std::vector<uint32_t> values;

  // The value paired with the key, 0 when the object has none.
  uint32_t GetValue(uint32_t key) const;
};

// The bone ties that move one vertex, each with its weight.
struct cGrannyWeight {
  static constexpr uint32_t kMaxWeights = 10;
  std::array<uint32_t, kMaxWeights> boneTies = {};
  std::array<float, kMaxWeights> weights = {};
  uint32_t count = 0;
};

struct cGrannyMesh {
  // The blocks of a mesh lie in this order, each ending where the next begins.
  enum Block { kVertices, kNormals, kTextureCoordinates, kWeights, kPolygons, kObjectIndex, kBlocks };

  std::vector<GrannyVector> vertices;
  std::vector<GrannyVector> normals;
  std::vector<GrannyVector> textureCoordinates;  // {u, v, 0, 0}
  std::vector<cGrannyWeight> weights;            // one per vertex
  std::vector<std::array<uint32_t, 6>> polygons;  // words 0 to 2: the corners' vertex indices
  uint32_t objectIndex = 0;
  // File offsets of the blocks, -1 until the chunk naming the block has been met.
  std::array<int64_t, kBlocks> blockOffsets = {-1, -1, -1, -1, -1, -1};
};

struct cGrannyBone {
  static constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  uint32_t parent = 0;  // a bone whose parent is itself is a root
  uint32_t index = 0;   // its place in the bone list
  GrannyVector position = {};
  GrannyVector rotation = {0, 0, 0, 1};
  std::array<float, 16> inverseRestMatrix = kIdentity;
  std::array<float, 16> skinMatrix = kIdentity;
  std::vector<cGrannyBone*> children;  // not owned, in file order
  uint32_t nameId = 0;                 // the bone registry's id of its name
};

struct cGrannyBoneTies {
  // Entry i: the number by which the objects and tracks of the file refer to bone i.
  std::vector<uint32_t> boneNumbers;
  // Word 0 of a tie record: the index of the bone the tie stands for.
  std::vector<std::array<uint32_t, 8>> tieRecords;
  // 1-based object indices; bone number k uses entry k - 1.
  std::vector<uint32_t> objectIndices;
  // File offsets of the bone-number list, -1 until met.
  int64_t listStart = -1;
  int64_t listEnd = -1;
};

struct cGrannyTextureInfo {
  std::array<uint32_t, 3> words = {};
  uint32_t objectIndex = 0;  // 1-based, 0 for none
};

// Word 0 as read, then the texture-coordinate indices of the corners of the polygon with the
// same place in the mesh's polygon list; words 4 and 5 are 0.
struct cGrannyTexturePolygon {
  std::array<uint32_t, 6> words = {};
};

// One animated bone.
struct cGrannyTrack {
  std::vector<float> positionTimes;  // seconds
  std::vector<float> rotationTimes;
  std::vector<GrannyVector> positions;
  std::vector<GrannyVector> rotations;
  static constexpr uint32_t kNoBone = ~0u;

  float length = 0;    // the time of the last position key
  // The bone number as read; once the file is loaded, the bone's index, or kNoBone when the
  // number belongs to no bone.
  uint32_t bone = 0;
  uint32_t positionCount = 0;
  uint32_t rotationCount = 0;
  uint32_t thirdCount = 0;
  // A third kind of key, kept but not animated.
  std::vector<float> thirdTimes;
  std::vector<GrannyVector> thirdValues;
};
