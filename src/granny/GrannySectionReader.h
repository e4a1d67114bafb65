#pragma once

#include <cstddef>
#include <cstdint>

#include "granny/GrannyItemList.h"

class GrannyStream;

// Walks the chunk tree of one section into an item list. Every walker knows the chunk types it
// may meet; a type it does not know, or a count, length or offset that does not fit the file,
// fails the reading with one message, so that a damaged file costs its model and nothing more.
//
// A section is {M; three words} followed by M node records {type; data offset relative to the
// section; descendant count} in pre-order: a node and its descendants occupy 1 + descendant
// count consecutive records. A walker reads the records of one level; to descend is to walk a
// node's descendants as the next level.
class GrannySectionReader {
 public:
  GrannySectionReader(GrannyStream& stream, cGrannyItemList& items) : stream_(stream), items_(items) {}

  // The section of the given main-list type at the file offset.
  bool Read(uint32_t sectionType, uint64_t sectionOffset);

 private:
  struct Node {
    uint32_t type;
    uint32_t dataOffset;
    uint32_t descendants;
    size_t index;
  };
  using Walker = bool (GrannySectionReader::*)(const Node&);

  Node ReadNode(size_t index);
  uint64_t NodeOffset(size_t index) const { return nodesStart_ + uint64_t(index) * 12; }
  uint64_t DataOffset(const Node& node) const { return sectionOffset_ + node.dataOffset; }
  uint64_t Remaining() const;
  bool Walk(size_t first, size_t count, Walker walker);
  bool Descend(const Node& node, Walker walker);
  bool SeekData(const Node& node);
  bool Damaged(const Node& node, uint64_t offset, const char* what) const;

  // The walkers, one per chunk-type table.
  bool TopLevel(const Node& node);
  bool Ignored(const Node& node);
  bool TextureInfos(const Node& node);
  bool TextureInfo(const Node& node);
  bool Bones(const Node& node);
  bool Meshes(const Node& node);
  bool Mesh(const Node& node);
  bool BoneTies(const Node& node);
  bool Textures(const Node& node);
  bool Objects(const Node& node);
  bool Animations(const Node& node);

  // The records at a node's data.
  bool ReadStrings(const Node& node);
  bool ReadBone(const Node& node);
  bool ReadBoneNumbers(const Node& node);
  bool ReadTexturePolygons(const Node& node);
  bool ReadTrack(const Node& node);
  bool ReadMeshBlocks(const Node& node, cGrannyMesh& mesh);
  bool ReadWeights(const Node& node, uint64_t start, uint64_t end, cGrannyMesh& mesh);
  GrannyVector ReadVector(int components);

  GrannyStream& stream_;
  cGrannyItemList& items_;
  uint64_t sectionOffset_ = 0;
  uint64_t nodesStart_ = 0;
  size_t nodeCount_ = 0;
  int depth_ = 0;
  // The object reader's state: the object that key/value pairs go to, and their key.
  size_t currentObject_ = kNoObject;
  uint32_t currentKey_ = 0;

  static constexpr size_t kNoObject = ~size_t(0);
};

// The reasons a Granny file is not read: a value that does not fit the file, logged with the
// file, the chunk type and the offset; and a chunk type a walker does not know, written with
// the walker's message to standard error. Both return false.
bool ReportDamagedGranny(const GrannyStream& stream, uint32_t type, uint64_t offset, const char* what);
bool ReportUnknownGrannyChunk(const char* message, uint32_t type);
