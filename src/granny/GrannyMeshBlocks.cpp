// The blocks of a mesh and the texture-polygon blocks: records whose counts come from the
// distance between neighbouring offsets rather than from the file.

#include "granny/GrannySectionReader.h"
#include "granny/GrannyStream.h"

#include <algorithm>

namespace {

constexpr uint64_t kVectorBytes = 12;
constexpr uint64_t kTextureCoordinateBytes = 12;
constexpr uint64_t kPolygonBytes = 24;

}  // namespace

// Each block ends where the next one in the fixed order begins; a block is read only when
// both its offsets are known.
bool GrannySectionReader::ReadMeshBlocks(const Node& node, cGrannyMesh& mesh) {
  const auto& offsets = mesh.blockOffsets;
  for (int block = 0; block < cGrannyMesh::kObjectIndex; ++block) {
    if (offsets[block] < 0 || offsets[block + 1] < 0) continue;
    if (offsets[block + 1] < offsets[block] || uint64_t(offsets[block + 1]) > stream_.size()) {
      return Damaged(node, uint64_t(offsets[block]), "the mesh blocks are out of order");
    }
  }
  auto known = [&](int block) { return offsets[block] >= 0 && offsets[block + 1] >= 0; };
  auto length = [&](int block) { return uint64_t(offsets[block + 1] - offsets[block]); };
  auto start = [&](int block) { stream_.seekg(uint64_t(offsets[block])); };

  for (int block : {cGrannyMesh::kVertices, cGrannyMesh::kNormals}) {
    if (!known(block) || length(block) < kVectorBytes) continue;
    auto& vectors = block == cGrannyMesh::kVertices ? mesh.vertices : mesh.normals;
    start(block);
    for (uint64_t i = length(block) / kVectorBytes; i > 0; --i) vectors.push_back(ReadVector(3));
  }
  if (known(cGrannyMesh::kTextureCoordinates)) {
    uint64_t bytes = length(cGrannyMesh::kTextureCoordinates);
    if (bytes < 4) {
      return Damaged(node, uint64_t(offsets[cGrannyMesh::kTextureCoordinates]),
                     "the texture-coordinate block is shorter than its leading word");
    }
    start(cGrannyMesh::kTextureCoordinates);
    stream_.readDword();
    for (uint64_t i = (bytes - 4) / kTextureCoordinateBytes; i > 0; --i) {
      mesh.textureCoordinates.push_back(ReadVector(2));
      stream_.readDword();
    }
  }
  if (known(cGrannyMesh::kWeights) &&
      !ReadWeights(node, uint64_t(offsets[cGrannyMesh::kWeights]), uint64_t(offsets[cGrannyMesh::kPolygons]), mesh)) {
    return false;
  }
  if (known(cGrannyMesh::kPolygons) && length(cGrannyMesh::kPolygons) >= kPolygonBytes) {
    start(cGrannyMesh::kPolygons);
    for (uint64_t i = length(cGrannyMesh::kPolygons) / kPolygonBytes; i > 0; --i) {
      auto& polygon = mesh.polygons.emplace_back();
      for (uint32_t& word : polygon) word = stream_.readDword();
    }
  }
  return true;
}

// {count; two words}, then count records {n; n pairs (bone-tie index, weight)}.
bool GrannySectionReader::ReadWeights(const Node& node, uint64_t start, uint64_t end, cGrannyMesh& mesh) {
  if (end - start < 12) return Damaged(node, start, "the weights block is shorter than its header");
  stream_.seekg(start);
  uint32_t count = stream_.readDword();
  stream_.readDword();
  stream_.readDword();
  if (count > (end - stream_.tellg()) / 4) return Damaged(node, start, "the weight count exceeds its block");
  for (uint32_t v = 0; v < count; ++v) {
    uint64_t at = stream_.tellg();
    // The count only bounds the records by their least size: each is checked against the end.
    if (end - at < 4) return Damaged(node, at, "a vertex's weights run past their block");
    uint32_t n = stream_.readDword();
    if (uint64_t(n) * 8 > end - at - 4) return Damaged(node, at, "a vertex's weights run past their block");
    cGrannyWeight& weight = mesh.weights.emplace_back();
    weight.count = std::min(n, cGrannyWeight::kMaxWeights);
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t tie = stream_.readDword();
      float value = stream_.readFloat();
      // Beyond ten weights a vertex keeps its first ten; the rest are read past.
      if (i >= cGrannyWeight::kMaxWeights) continue;
      weight.boneTies[i] = tie;
      weight.weights[i] = value;
    }
  }
  return true;
}

// {C; C records}. The record size is not stored: the next node record's data offset tells
// where the block ends. Records of seven words keep words 1, 3, 5 and 7; any other size is
// read as records of four words.
bool GrannySectionReader::ReadTexturePolygons(const Node& node) {
  bool hasNext = node.index + 1 < nodeCount_;
  int64_t end = hasNext ? ReadNode(node.index + 1).dataOffset : 0;
  if (!SeekData(node)) return false;
  uint32_t count = stream_.readDword();
  if (count == 0) return true;
  if (!hasNext) return Damaged(node, NodeOffset(node.index), "texture polygons without a node record after them");
  bool sevenWords = (end - int64_t(node.dataOffset) - 4) / int64_t(count) == 28;
  uint64_t recordBytes = sevenWords ? 28 : 16;
  if (uint64_t(count) * recordBytes > Remaining()) {
    return Damaged(node, DataOffset(node), "the texture-polygon count exceeds the bytes left");
  }
  for (uint32_t i = 0; i < count; ++i) {
    cGrannyTexturePolygon& polygon = items_.texturePolygons.emplace_back();
    for (int w = 0; w < 4; ++w) {
      polygon.words[w] = stream_.readDword();
      if (sevenWords && w < 3) stream_.readDword();
    }
  }
  return true;
}
