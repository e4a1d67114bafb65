/*
 * Builds the chunk trees of a Granny section from its plain lists. Each helper turns one list into
 * a tree whose leaves hold the words and floats; GrannySectionChunks joins the trees of the lists
 * in use and closes them with the end chunk. WriteGrannyFile wraps the result as the third entry
 * of a file. No offsets are worked out here: WriteGrannyEntries derives them from the order of the
 * chunks, so reordering children moves their data in the file.
 */
#include "datawriter/GrannySection.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

namespace {

// The chunk types, by what their data holds; the others only hold children.
enum : uint32_t {
  kStrings = 0xCA5E0200,
  kTextureInfoList = 0xCA5E0304,
  kTextureInfo = 0xCA5E0301,
  kTextureInfoWords = 0xCA5E0303,
  kTextureInfoObject = 0xCA5E0305,
  kBoneList = 0xCA5E0507,
  kBoneGroup = 0xCA5E0505,
  kBone = 0xCA5E0506,
  kMeshList = 0xCA5E0602,
  kMesh = 0xCA5E0601,
  kMeshPoints = 0xCA5E0603,
  kMeshPolygons = 0xCA5E0604,
  kMeshCoordinates = 0xCA5E0804,
  kVertices = 0xCA5E0801,
  kNormals = 0xCA5E0802,
  kTextureCoordinates = 0xCA5E0803,
  kWeights = 0xCA5E0702,
  kPolygons = 0xCA5E0901,
  kObjectIndex = 0xCA5E0F04,
  kBoneTieList = 0xCA5E0C01,
  kBoneNumberGroup = 0xCA5E0C00,
  kBoneNumbersStart = 0xCA5E0C02,
  kBoneNumbersEnd = 0xCA5E0C05,
  kTieGroup = 0xCA5E0C03,
  kTieRecord = 0xCA5E0C0A,
  kTieObjectGroup = 0xCA5E0C06,
  kTextureList = 0xCA5E0E01,
  kTextureGroup = 0xCA5E0E00,
  kTexturePolygons = 0xCA5E0E06,
  kObjectList = 0xCA5E0F03,
  kObject = 0xCA5E0F00,
  kKey = 0xCA5E0F01,
  kValue = 0xCA5E0F02,
  kAnimationList = 0xCA5E1205,
  kAnimationGroup = 0xCA5E1200,
  kTrack = 0xCA5E1204,
  kEnd = 0xCA5EFFFF,
};

// Stands between the words of a texture polygon in the seven-word form.
constexpr uint32_t kPadding = 0xFFFFFFFF;

GrannyChunk Chunk(uint32_t type, std::vector<GrannyChunk> children = {}) { return {type, {}, std::move(children)}; }

// A chunk with data and no children; a caller may still add children afterwards, as Objects does
// with its key chunks.
GrannyChunk Leaf(uint32_t type, const ByteWriter& data) { return {type, data.Data(), {}}; }

GrannyChunk Word(uint32_t type, uint32_t value) {
  ByteWriter data;
  data.U32(value);
  return Leaf(type, data);
}

// Writes no count, since N is fixed by the field: 3 for a position, 4 for a rotation, 2 for a
// texture coordinate.
template <size_t N>
void Floats(ByteWriter& out, const std::array<float, N>& values) {
  for (float value : values) out.F32(value);
}

// The count and a zero word, then the texts back to back, each in a field one byte longer than
// itself to leave room for a terminator: "Skin" takes 5 bytes. No index or offset is stored with a
// text, so its place in the list is what numbers it.
GrannyChunk Strings(const std::vector<std::string>& strings) {
  ByteWriter data;
  data.U32(uint32_t(strings.size()));
  data.U32(0);
  for (const std::string& text : strings) data.FixedString(text, text.size() + 1);
  return Leaf(kStrings, data);
}

// An object's number is not written; it follows from the object's place among its siblings, so the
// list's order must be kept.
GrannyChunk Objects(const std::vector<GrannyObject>& objects) {
  GrannyChunk list = Chunk(kObjectList);
  for (const GrannyObject& object : objects) {
    // The reference stays valid through the inner loop because the list only grows again on the
    // next pass.
    GrannyChunk& chunk = list.children.emplace_back(Chunk(kObject));
    for (const auto& [key, value] : object.pairs) {
      ByteWriter pair;
      pair.U32(0);
      pair.U32(value);
      GrannyChunk keyChunk = Word(kKey, key);
      // The value hangs below its key, so the records come out as key, value, key, value, and each
      // pair stays together.
      keyChunk.children.push_back(Leaf(kValue, pair));
      chunk.children.push_back(std::move(keyChunk));
    }
  }
  return list;
}

// Each bone takes 32 bytes: the parent's index, three floats of position and four of rotation. As
// with objects, its index is only its place in the list.
GrannyChunk Bones(const std::vector<GrannyBone>& bones) {
  GrannyChunk group = Chunk(kBoneGroup);
  for (const GrannyBone& bone : bones) {
    ByteWriter data;
    data.U32(bone.parent);
    Floats(data, bone.position);
    Floats(data, bone.rotation);
    group.children.push_back(Leaf(kBone, data));
  }
  return Chunk(kBoneList, {std::move(group)});
}

// The bone numbers lie between the data of the list's start and end chunks.
GrannyChunk BoneTies(const GrannyBoneTies& ties) {
  ByteWriter numbers;
  for (uint32_t number : ties.boneNumbers) numbers.U32(number);
  // The end chunk has no data, but its offset shows where the numbers stop: with three bones it
  // lies 12 bytes after the start chunk's. The two must therefore stay neighbours in this order.
  GrannyChunk numberGroup = Chunk(kBoneNumberGroup, {Leaf(kBoneNumbersStart, numbers), Chunk(kBoneNumbersEnd)});
  GrannyChunk tieGroup = Chunk(kTieGroup);
  for (const auto& record : ties.tieRecords) {
    ByteWriter data;
    for (uint32_t word : record) data.U32(word);
    tieGroup.children.push_back(Leaf(kTieRecord, data));
  }
  GrannyChunk objectGroup = Chunk(kTieObjectGroup);
  for (uint32_t index : ties.objectIndices) objectGroup.children.push_back(Word(kObjectIndex, index));
  return Chunk(kBoneTieList, {std::move(numberGroup), std::move(tieGroup), std::move(objectGroup)});
}

// There is no count in front, so the number of vectors shows only from where the next chunk's data
// begins, at 12 bytes a vector.
GrannyChunk Vectors(uint32_t type, const std::vector<std::array<float, 3>>& vectors) {
  ByteWriter data;
  for (const auto& vector : vectors) Floats(data, vector);
  return Leaf(type, data);
}

// Unlike the vertices and normals, these begin with their count, and a zero third word fills each
// pair up to 12 bytes. Two coordinates thus take 4 + 24 = 28 bytes.
GrannyChunk TextureCoordinates(const std::vector<std::array<float, 2>>& coordinates) {
  ByteWriter data;
  data.U32(uint32_t(coordinates.size()));
  for (const auto& uv : coordinates) {
    Floats(data, uv);
    data.U32(0);
  }
  return Leaf(kTextureCoordinates, data);
}

// The count of vertices and two zero words, then for each vertex its own count and {tie, weight}
// pairs. A vertex without weights still writes a count of 0, which keeps the later lists in step
// with their vertices.
GrannyChunk Weights(const std::vector<std::vector<GrannyWeight>>& weights) {
  ByteWriter data;
  data.U32(uint32_t(weights.size()));
  data.U32(0);
  data.U32(0);
  for (const auto& vertex : weights) {
    data.U32(uint32_t(vertex.size()));
    for (const GrannyWeight& weight : vertex) {
      data.U32(weight.boneTie);
      data.F32(weight.weight);
    }
  }
  return Leaf(kWeights, data);
}

// The blocks' data follows in the fixed order vertices, normals, texture coordinates, weights,
// polygons, object index, so that each block ends where the next begins.
GrannyChunk Mesh(const GrannyMesh& mesh) {
  ByteWriter polygons;
  for (const auto& polygon : mesh.polygons) {
    for (uint32_t word : polygon) polygons.U32(word);
  }
  GrannyChunk chunk = Chunk(kMesh, {
      Chunk(kMeshPoints, {Vectors(kVertices, mesh.vertices), Vectors(kNormals, mesh.normals),
                          Chunk(kMeshCoordinates, {TextureCoordinates(mesh.textureCoordinates)})}),
      Weights(mesh.weights),
      Chunk(kMeshPolygons, {Leaf(kPolygons, polygons)}),
  });
  // The polygons carry no count, only 24 bytes each, so this chunk's data offset also marks their
  // end. It has to stay the last child.
  if (mesh.objectIndexChunk) chunk.children.push_back(Word(kObjectIndex, mesh.objectIndex));
  return chunk;
}

GrannyChunk Meshes(const std::vector<GrannyMesh>& meshes) {
  GrannyChunk list = Chunk(kMeshList);
  for (const GrannyMesh& mesh : meshes) list.children.push_back(Mesh(mesh));
  return list;
}

// A word or index that is set to 0 is still written; only an unset optional leaves its chunk out.
// With both unset the texture info is a bare record.
GrannyChunk TextureInfos(const std::vector<GrannyTextureInfo>& infos) {
  GrannyChunk list = Chunk(kTextureInfoList);
  for (const GrannyTextureInfo& info : infos) {
    GrannyChunk& chunk = list.children.emplace_back(Chunk(kTextureInfo));
    if (info.words) {
      ByteWriter data;
      for (uint32_t word : *info.words) data.U32(word);
      chunk.children.push_back(Leaf(kTextureInfoWords, data));
    }
    if (info.objectIndex) chunk.children.push_back(Chunk(kTextureInfoObject, {Word(kObjectIndex, *info.objectIndex)}));
  }
  return list;
}

// A track is one block: 13 header words, the three lists of times, then the three lists of values.
// Two positions and one rotation take 52 + 12 + 24 + 16 = 104 bytes.
GrannyChunk Tracks(const std::vector<GrannyTrack>& tracks) {
  GrannyChunk group = Chunk(kAnimationGroup);
  for (const GrannyTrack& track : tracks) {
    ByteWriter data;
    data.U32(track.bone);
    for (int i = 0; i < 5; ++i) data.U32(0);
    // The counts come from the times alone, so each list of values must be as long as its list of
    // times; otherwise everything behind it in the block is read from the wrong place.
    data.U32(uint32_t(track.positionTimes.size()));
    data.U32(uint32_t(track.rotationTimes.size()));
    data.U32(uint32_t(track.thirdTimes.size()));
    for (int i = 0; i < 4; ++i) data.U32(0);
    for (float time : track.positionTimes) data.F32(time);
    for (float time : track.rotationTimes) data.F32(time);
    for (float time : track.thirdTimes) data.F32(time);
    for (const auto& position : track.positions) Floats(data, position);
    for (const auto& rotation : track.rotations) Floats(data, rotation);
    for (const auto& value : track.thirdValues) Floats(data, value);
    group.children.push_back(Leaf(kTrack, data));
  }
  return Chunk(kAnimationList, {std::move(group)});
}

GrannyChunk TexturePolygons(const std::vector<GrannyTexturePolygons>& blocks) {
  GrannyChunk group = Chunk(kTextureGroup);
  for (const GrannyTexturePolygons& block : blocks) {
    ByteWriter data;
    data.U32(uint32_t(block.polygons.size()));
    for (const auto& polygon : block.polygons) {
      for (size_t w = 0; w < polygon.size(); ++w) {
        data.U32(polygon[w]);
        // Padding goes between words but not after the last, which makes 4 + 3 = 7: {0, 5, 6, 7}
        // becomes 0, pad, 5, pad, 6, pad, 7.
        if (block.sevenWords && w + 1 < polygon.size()) data.U32(kPadding);
      }
    }
    group.children.push_back(Leaf(kTexturePolygons, data));
  }
  return Chunk(kTextureList, {std::move(group)});
}

}  // namespace

std::vector<GrannyChunk> GrannySectionChunks(const GrannySection& section) {
  std::vector<GrannyChunk> chunks;
  const GrannyBoneTies& ties = section.boneTies;
  if (!section.strings.empty()) chunks.push_back(Strings(section.strings));
  if (!section.objects.empty()) chunks.push_back(Objects(section.objects));
  if (!section.bones.empty()) chunks.push_back(Bones(section.bones));
  // One filled list is enough to write the ties, and then all three groups appear, the empty ones
  // without entries.
  if (!ties.boneNumbers.empty() || !ties.tieRecords.empty() || !ties.objectIndices.empty()) {
    chunks.push_back(BoneTies(ties));
  }
  if (!section.meshes.empty()) chunks.push_back(Meshes(section.meshes));
  if (!section.textureInfos.empty()) chunks.push_back(TextureInfos(section.textureInfos));
  if (!section.tracks.empty()) chunks.push_back(Tracks(section.tracks));
  if (!section.texturePolygons.empty()) chunks.push_back(TexturePolygons(section.texturePolygons));
  chunks.insert(chunks.end(), section.extraChunks.begin(), section.extraChunks.end());
  // The end chunk is added even when every list is empty, so a section has at least one node
  // record.
  chunks.push_back(Chunk(kEnd));
  return chunks;
}

std::vector<uint8_t> WriteGrannyFile(const GrannySection& section, GrannyLayout* layout) {
  // With all its lists empty this yields just the end chunk, as the first two sections need. The
  // real section is therefore entry 2 in the layout.
  const GrannySection empty;
  return WriteGrannyEntries({{0xCA5E0101, GrannySectionChunks(empty)},
                             {0xCA5E0102, GrannySectionChunks(empty)},
                             {0xCA5E0103, GrannySectionChunks(section)}},
                            layout);
}

}  // namespace datawriter
