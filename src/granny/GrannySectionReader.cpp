/*
 * Turns one section's chunk tree into entries of an item list. Read checks that the node records
 * fit the file and starts Walk on the top level; Walk hands each record of a level to a walker,
 * which stores what lies at the node's data or calls Descend to walk the node's descendants with
 * the walker fit for them. All share one stream cursor, so a data reader seeks before it reads. A
 * false from a walker passes up through Walk and Descend and ends the reading; what was stored
 * before stays in the list.
 */
#include "granny/GrannySectionReader.h"

#include <cstdio>

#include "Logger.h"
#include "granny/GrannyStream.h"

namespace {

// A nesting far beyond what model files use is damage, and must not exhaust the stack.
constexpr int kMaxDepth = 32;

constexpr uint32_t kStringTable = 0xCA5E0200;
constexpr uint32_t kTextureInfoList = 0xCA5E0304;
constexpr uint32_t kTextureInfo = 0xCA5E0301;
constexpr uint32_t kTextureInfoWords = 0xCA5E0303;
constexpr uint32_t kBoneList = 0xCA5E0507;
constexpr uint32_t kBone = 0xCA5E0506;
constexpr uint32_t kMeshList = 0xCA5E0602;
constexpr uint32_t kMesh = 0xCA5E0601;
constexpr uint32_t kBoneTieList = 0xCA5E0B01;
constexpr uint32_t kBoneTieList2 = 0xCA5E0C01;
constexpr uint32_t kBoneNumbersStart = 0xCA5E0C02;
constexpr uint32_t kBoneNumbersEnd = 0xCA5E0C05;
constexpr uint32_t kTieRecord = 0xCA5E0C0A;
constexpr uint32_t kTextureList = 0xCA5E0E01;
constexpr uint32_t kTexturePolygons = 0xCA5E0E06;
constexpr uint32_t kObjectList = 0xCA5E0F03;
constexpr uint32_t kObject = 0xCA5E0F00;
constexpr uint32_t kKey = 0xCA5E0F01;
constexpr uint32_t kValue = 0xCA5E0F02;
// Three walkers meet this type: a texture info and a mesh each keep one index, while the bone ties
// append one per chunk, so there the order of the chunks decides which bone number an index
// serves.
constexpr uint32_t kObjectIndex = 0xCA5E0F04;
constexpr uint32_t kAnimationList = 0xCA5E1205;
constexpr uint32_t kTrack = 0xCA5E1204;
// Known only to the top level; deeper down it counts as an unknown type and fails the reading,
// except within ignored subtrees, which take every type.
constexpr uint32_t kEnd = 0xCA5EFFFF;

}  // namespace

bool ReportDamagedGranny(const GrannyStream& stream, uint32_t type, uint64_t offset, const char* what) {
  pLog.Write("Damaged Granny file %s: chunk %x at offset %llu: %s", stream.name().c_str(), type,
             static_cast<unsigned long long>(offset), what);
  return false;
}

bool ReportUnknownGrannyChunk(const char* message, uint32_t type) {
  fprintf(stderr, "%s%x\n", message, type);
  fflush(stderr);
  return false;
}

// With the section at 100 and a count of 3, the records start at 116 and end at 152, which must
// not pass the file's size. That check lets ReadNode read without checks of its own. A section cut
// off within its first 16 bytes fails it too, even with a count of 0.
bool GrannySectionReader::Read(uint32_t sectionType, uint64_t sectionOffset) {
  if (sectionOffset >= stream_.size()) {
    return ReportDamagedGranny(stream_, sectionType, sectionOffset, "the section lies outside the file");
  }
  stream_.seekg(sectionOffset);
  uint32_t count = stream_.readDword();
  sectionOffset_ = sectionOffset;
  nodesStart_ = sectionOffset + 16;
  if (NodeOffset(count) > stream_.size()) {
    return ReportDamagedGranny(stream_, sectionType, sectionOffset, "the node records run past the end of the file");
  }
  nodeCount_ = count;
  return Walk(0, nodeCount_, &GrannySectionReader::TopLevel);
}

// Seeks by index each time, because the walker called for the record before may have moved the
// cursor to its data.
GrannySectionReader::Node GrannySectionReader::ReadNode(size_t index) {
  stream_.seekg(NodeOffset(index));
  Node node;
  node.type = stream_.readDword();
  node.dataOffset = stream_.readDword();
  node.descendants = stream_.readDword();
  node.index = index;
  return node;
}

uint64_t GrannySectionReader::Remaining() const { return stream_.size() - stream_.tellg(); }

// Visits the nodes of one level only, stepping over each node's descendants: among 5 records, a
// first node with 2 descendants is followed by the node at index 3.
bool GrannySectionReader::Walk(size_t first, size_t count, Walker walker) {
  size_t end = first + count;
  for (size_t index = first; index < end;) {
    Node node = ReadNode(index);
    // index is below end here, so the subtraction cannot wrap. In a level of 5 records the first
    // node can have 4 descendants at most.
    if (node.descendants > end - index - 1) {
      return Damaged(node, NodeOffset(index), "the descendant count runs past its level");
    }
    if (!(this->*walker)(node)) return false;
    index += 1 + size_t(node.descendants);
  }
  return true;
}

// depth_ counts the descents under way, the top level not included: the 32nd nested one still runs
// and the 33rd is refused. It is lowered after a failed walk too, so the count stays balanced.
bool GrannySectionReader::Descend(const Node& node, Walker walker) {
  if (depth_ == kMaxDepth) return Damaged(node, NodeOffset(node.index), "the chunks are nested too deep");
  ++depth_;
  bool read = Walk(node.index + 1, node.descendants, walker);
  --depth_;
  return read;
}

// Tests the offset before seekg does, so that the message carries the chunk type and the place of
// its record. Only the start of the data is tested; a reader of a counted list must still compare
// its length with the bytes left.
bool GrannySectionReader::SeekData(const Node& node) {
  if (DataOffset(node) >= stream_.size()) {
    return Damaged(node, NodeOffset(node.index), "the data offset lies outside the file");
  }
  return stream_.seekg(DataOffset(node));
}

bool GrannySectionReader::Damaged(const Node& node, uint64_t offset, const char* what) const {
  return ReportDamagedGranny(stream_, node.type, offset, what);
}

// The end marker is accepted but does not stop the walk: records after it are still read, and an
// unknown type among them fails the section.
bool GrannySectionReader::TopLevel(const Node& node) {
  switch (node.type) {
    case kStringTable: return ReadStrings(node);
    case kTextureInfoList: return Descend(node, &GrannySectionReader::TextureInfos);
    case kBoneList: return Descend(node, &GrannySectionReader::Bones);
    case kMeshList: return Descend(node, &GrannySectionReader::Meshes);
    case kBoneTieList:
    case kBoneTieList2: return Descend(node, &GrannySectionReader::BoneTies);
    case kTextureList: return Descend(node, &GrannySectionReader::Textures);
    case kObjectList: return Descend(node, &GrannySectionReader::Objects);
    case kAnimationList: return Descend(node, &GrannySectionReader::Animations);
    case 0xCA5E0A01:
    case 0xCA5E0D01:
    case 0xCA5E1003: return Descend(node, &GrannySectionReader::Ignored);
    case kEnd: return true;
    default: return ReportUnknownGrannyChunk("Unknown ItemList Chunk: ", node.type);
  }
}

// Subtrees the model does not use: their structure is walked, their types are not checked.
bool GrannySectionReader::Ignored(const Node& node) { return Descend(node, &GrannySectionReader::Ignored); }

bool GrannySectionReader::TextureInfos(const Node& node) {
  if (node.type != kTextureInfo) return ReportUnknownGrannyChunk("Unknown TextureInfos Chunk: ", node.type);
  // What a texture info lacks it keeps from the one before it.
  cGrannyTextureInfo info = items_.textureInfos.empty() ? cGrannyTextureInfo() : items_.textureInfos.back();
  // Pushed before descending, because TextureInfo writes into the last entry.
  items_.textureInfos.push_back(info);
  return Descend(node, &GrannySectionReader::TextureInfo);
}

bool GrannySectionReader::TextureInfo(const Node& node) {
  cGrannyTextureInfo& info = items_.textureInfos.back();
  switch (node.type) {
    case kTextureInfoWords:
      if (!SeekData(node)) return false;
      for (uint32_t& word : info.words) word = stream_.readDword();
      return true;
    case 0xCA5E0305: return Descend(node, &GrannySectionReader::TextureInfo);
    case kObjectIndex:
      if (!SeekData(node)) return false;
      info.objectIndex = stream_.readDword();
      return true;
    default: return ReportUnknownGrannyChunk("Unknown TextureInfo Chunk: ", node.type);
  }
}

bool GrannySectionReader::Bones(const Node& node) {
  switch (node.type) {
    case 0xCA5E0505:
    case 0xCA5E0508: return Descend(node, &GrannySectionReader::Bones);
    case kBone: return ReadBone(node);
    default: return ReportUnknownGrannyChunk("Unknown Bones chunk: ", node.type);
  }
}

bool GrannySectionReader::Meshes(const Node& node) {
  if (node.type != kMesh) return ReportUnknownGrannyChunk("Unknown Meshes Chunk: ", node.type);
  items_.meshes.emplace_back();
  return Descend(node, &GrannySectionReader::Mesh);
}

// Block chunks only leave their offsets here, since a block's length follows from where the next
// one begins. The grouping chunks descend with this same walker, so the blocks land in the same
// mesh at whatever depth they lie.
bool GrannySectionReader::Mesh(const Node& node) {
  cGrannyMesh& mesh = items_.meshes.back();
  switch (node.type) {
    case 0xCA5E0603:
    case 0xCA5E0604:
    case 0xCA5E0804: return Descend(node, &GrannySectionReader::Mesh);
    case 0xCA5E0801: mesh.blockOffsets[cGrannyMesh::kVertices] = DataOffset(node); return true;
    case 0xCA5E0802: mesh.blockOffsets[cGrannyMesh::kNormals] = DataOffset(node); return true;
    case 0xCA5E0803: mesh.blockOffsets[cGrannyMesh::kTextureCoordinates] = DataOffset(node); return true;
    case 0xCA5E0702: mesh.blockOffsets[cGrannyMesh::kWeights] = DataOffset(node); return true;
    case 0xCA5E0901: mesh.blockOffsets[cGrannyMesh::kPolygons] = DataOffset(node); return true;
    case kObjectIndex:
      // The mesh's last chunk: the blocks' lengths are known now.
      mesh.blockOffsets[cGrannyMesh::kObjectIndex] = DataOffset(node);
      if (!SeekData(node)) return false;
      mesh.objectIndex = stream_.readDword();
      return ReadMeshBlocks(node, mesh);
    default: return ReportUnknownGrannyChunk("Unknown Mesh Chunk: ", node.type);
  }
}

// The start chunk only records where the bone numbers begin; the end chunk, which has to come
// after it, reads them.
bool GrannySectionReader::BoneTies(const Node& node) {
  cGrannyBoneTies& ties = items_.boneTies;
  switch (node.type) {
    case 0xCA5E0B00:
    case 0xCA5E0C00:
    case 0xCA5E0C03:
    case 0xCA5E0C06:
    case 0xCA5E0C07:
    case 0xCA5E0C08:
    case 0xCA5E0C09: return Descend(node, &GrannySectionReader::BoneTies);
    case kBoneNumbersStart: ties.listStart = DataOffset(node); return true;
    case 0xCA5E0C04: return true;
    case kBoneNumbersEnd: return ReadBoneNumbers(node);
    case kTieRecord:
      if (!SeekData(node)) return false;
      ties.tieRecords.emplace_back();
      for (uint32_t& word : ties.tieRecords.back()) word = stream_.readDword();
      return true;
    case kObjectIndex:
      if (!SeekData(node)) return false;
      ties.objectIndices.push_back(stream_.readDword());
      return true;
    default: return ReportUnknownGrannyChunk("Unknown BoneTies chunk: ", node.type);
  }
}

bool GrannySectionReader::Textures(const Node& node) {
  switch (node.type) {
    case 0xCA5E0E00:
    case 0xCA5E0E02:
    case 0xCA5E0E03:
    case 0xCA5E0E04:
    case 0xCA5E0E05:
    case 0xCA5E0E07: return Descend(node, &GrannySectionReader::Textures);
    case kTexturePolygons: return ReadTexturePolygons(node);
    default: return ReportUnknownGrannyChunk("Unknown Textures Chunk: ", node.type);
  }
}

// currentObject_ and currentKey_ carry the state from one call to the next: a value is paired with
// the last key met and goes to the last object begun. The object is held as an index, which stays
// right when the list grows and moves its elements.
bool GrannySectionReader::Objects(const Node& node) {
  switch (node.type) {
    case kObject:
      items_.objects.emplace_back();
      currentObject_ = items_.objects.size() - 1;
      return Descend(node, &GrannySectionReader::Objects);
    case kKey:
      if (!SeekData(node)) return false;
      currentKey_ = stream_.readDword();
      return Descend(node, &GrannySectionReader::Objects);
    case kValue: {
      if (!SeekData(node)) return false;
      stream_.readDword();
      uint32_t value = stream_.readDword();
      // A pair before any object has nowhere to go.
      if (currentObject_ == kNoObject) return true;
      items_.objects[currentObject_].keys.push_back(currentKey_);
      items_.objects[currentObject_].values.push_back(value);
      return true;
    }
    case 0xCA5E0F05:
    case 0xCA5E0F06: return Descend(node, &GrannySectionReader::Objects);
    default: return ReportUnknownGrannyChunk("Unknown Objects Chunk: ", node.type);
  }
}

bool GrannySectionReader::Animations(const Node& node) {
  switch (node.type) {
    case 0xCA5E1200:
    case 0xCA5E1201:
    case 0xCA5E1203: return Descend(node, &GrannySectionReader::Animations);
    case kTrack: return ReadTrack(node);
    default: return ReportUnknownGrannyChunk("Unknown Animations Chunk: ", node.type);
  }
}

// {count; a word}, then count zero-terminated strings.
bool GrannySectionReader::ReadStrings(const Node& node) {
  if (!SeekData(node)) return false;
  uint32_t count = stream_.readDword();
  stream_.readDword();
  // Every string takes its terminating byte at least.
  if (count > Remaining()) return Damaged(node, DataOffset(node), "the string count exceeds the bytes left");
  items_.stringCount = count;
  for (uint32_t i = 0; i < count; ++i) {
    std::string& text = items_.strings.emplace_back();
    for (char c;;) {
      // get yields 0 at the end of the file, which would pass for a terminator, so the end is
      // tested before each byte.
      if (Remaining() == 0) return Damaged(node, DataOffset(node), "the strings run past the end of the file");
      stream_.get(c);
      if (c == 0) break;
      text += c;
    }
  }
  return true;
}

// Components not read stay 0, so 3 gives a point with fourth component 0 and 4 a full quaternion.
GrannyVector GrannySectionReader::ReadVector(int components) {
  GrannyVector vector = {};
  for (int i = 0; i < components; ++i) vector[i] = stream_.readFloat();
  return vector;
}

// {parent; position x, y, z; rotation x, y, z, w}; the bone's index is its place in the list.
bool GrannySectionReader::ReadBone(const Node& node) {
  if (!SeekData(node)) return false;
  auto bone = std::make_unique<cGrannyBone>();
  bone->parent = stream_.readDword();
  bone->position = ReadVector(3);
  bone->rotation = ReadVector(4);
  bone->index = uint32_t(items_.bones.size());
  // A parent has to be the bone itself or one already read: bone 2 may name 0, 1 or 2. This makes
  // the lookup below valid and keeps the children free of cycles, on which PoseSkeleton's loop
  // relies to end.
  if (bone->parent != bone->index) {
    if (bone->parent > bone->index) return Damaged(node, DataOffset(node), "the bone's parent is not a bone before it");
    // The children are plain pointers; they survive growth of the bone list because the list holds
    // owning pointers, not the bones themselves.
    items_.bones[bone->parent]->children.push_back(bone.get());
  }
  items_.bones.push_back(std::move(bone));
  return true;
}

// The bone numbers lie from the list start up to the list end, a word each.
bool GrannySectionReader::ReadBoneNumbers(const Node& node) {
  cGrannyBoneTies& ties = items_.boneTies;
  ties.listEnd = DataOffset(node);
  if (ties.listStart < 0 || ties.listEnd < ties.listStart) {
    return Damaged(node, NodeOffset(node.index), "the bone-number list ends before it starts");
  }
  if (uint64_t(ties.listEnd) > stream_.size()) {
    return Damaged(node, NodeOffset(node.index), "the bone-number list runs past the end of the file");
  }
  // A list from 100 to 112 holds 3 numbers; up to 3 bytes left over at the end are dropped.
  uint64_t count = uint64_t(ties.listEnd - ties.listStart) / 4;
  // An empty list may start right at the end of the file, where seekg would fail and log.
  if (count == 0) return true;
  stream_.seekg(ties.listStart);
  for (uint64_t i = 0; i < count; ++i) ties.boneNumbers.push_back(stream_.readDword());
  return true;
}

// {bone; five words; P, R, S key counts; four words}, then P position times, R rotation
// times, S third times, P positions (3 floats), R rotations (4 floats), S third values (3).
bool GrannySectionReader::ReadTrack(const Node& node) {
  if (!SeekData(node)) return false;
  cGrannyTrack track;
  track.bone = stream_.readDword();
  for (int i = 0; i < 5; ++i) stream_.readDword();
  track.positionCount = stream_.readDword();
  track.rotationCount = stream_.readDword();
  track.thirdCount = stream_.readDword();
  for (int i = 0; i < 4; ++i) stream_.readDword();
  // A position or third key takes 1 word of time and 3 of value, a rotation key 1 and 4: 2
  // positions and 3 rotations make 8 + 15 = 23 words, 92 bytes. The sum is formed in 64 bits, as
  // it can overflow 32, and is tested before the vectors are filled, so a damaged count cannot
  // make them grow far beyond the file.
  uint64_t words = uint64_t(track.positionCount) * 4 + uint64_t(track.rotationCount) * 5 + uint64_t(track.thirdCount) * 4;
  if (words * 4 > Remaining()) return Damaged(node, DataOffset(node), "the track's keys run past the end of the file");
  for (uint32_t i = 0; i < track.positionCount; ++i) track.positionTimes.push_back(stream_.readFloat());
  for (uint32_t i = 0; i < track.rotationCount; ++i) track.rotationTimes.push_back(stream_.readFloat());
  for (uint32_t i = 0; i < track.thirdCount; ++i) track.thirdTimes.push_back(stream_.readFloat());
  for (uint32_t i = 0; i < track.positionCount; ++i) track.positions.push_back(ReadVector(3));
  for (uint32_t i = 0; i < track.rotationCount; ++i) track.rotations.push_back(ReadVector(4));
  for (uint32_t i = 0; i < track.thirdCount; ++i) track.thirdValues.push_back(ReadVector(3));
  // Without position keys a track has no length.
  track.length = track.positionTimes.empty() ? 0 : track.positionTimes.back();
  items_.tracks.push_back(std::move(track));
  return true;
}
