// Granny files made by the data writer, read back list by list.

#include <gtest/gtest.h>

#include "GrannyFiles.h"
#include "datawriter/GrannySection.h"

namespace {

using datawriter::GrannyChunk;
using datawriter::GrannySection;
using grannytest::Read;
using grannytest::ReadResult;

// Takes the children before the data because callers here mostly give only children; the chunk
// itself is filled in the order type, data, children.
GrannyChunk Chunk(uint32_t type, std::vector<GrannyChunk> children = {}, std::vector<uint8_t> data = {}) {
  return {type, std::move(data), std::move(children)};
}

// Lays each word out with its lowest byte first, so 0xCA5E0103 becomes 03 01 5E CA whatever the
// byte order of the machine running the test.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> bytes;
  for (uint32_t word : words) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(word >> (8 * i)));
  }
  return bytes;
}

// A file whose 0xCA5E0103 section holds these chunks and nothing else.
std::vector<uint8_t> FileOf(std::vector<GrannyChunk> chunks) {
  return datawriter::WriteGrannyEntries({{0xCA5E0101, {}}, {0xCA5E0102, {}}, {0xCA5E0103, std::move(chunks)}});
}

// The expected values are those of grannytest::SmallModel, so a change to that model has to be
// matched here. The empty output shows that no chunk of a whole model file is taken for an unknown
// one.
TEST(GrannyReader, ASmallModelReadsIntoEveryList) {
  cGrannyItemList items;
  ReadResult result = Read(datawriter::WriteGrannyFile(datawriter::GrannyModelSection(grannytest::SmallModel())), items);
  ASSERT_TRUE(result.read);
  EXPECT_EQ(result.output, "");

  EXPECT_EQ(items.stringCount, items.strings.size());
  EXPECT_EQ(items.strings[0], "");
  // The lookup ignores case, while the string that comes back keeps the case it has in the file.
  EXPECT_EQ(items.GetString(items.GetStringIndex("__OBJECTNAME")), "__ObjectName");

  ASSERT_EQ(items.bones.size(), 2u);
  const cGrannyBone& root = *items.bones[0];
  const cGrannyBone& head = *items.bones[1];
  // A root names itself as its parent, so the root and the head both hold 0 here. The parent field
  // alone therefore cannot tell a root from a child of bone 0.
  EXPECT_EQ(root.parent, 0u);
  EXPECT_EQ(head.parent, 0u);
  EXPECT_EQ(head.index, 1u);
  EXPECT_EQ(head.position, (GrannyVector{0, 0, 1.5f, 0}));
  EXPECT_EQ(head.rotation, (GrannyVector{0, 0, 0.6f, 0.8f}));
  // The root is not listed as its own child although its parent is 0; a walk down the children
  // would otherwise never end.
  ASSERT_EQ(root.children.size(), 1u);
  // Addresses are compared: a child entry points at the very bone that items.bones holds, not at a
  // copy.
  EXPECT_EQ(root.children[0], &head);
  EXPECT_TRUE(head.children.empty());
  // Reading does not pose anything, so the skin matrix is still the identity.
  EXPECT_EQ(head.skinMatrix, cGrannyBone::kIdentity);

  // Bone i has the number i + 1, whose object names it.
  EXPECT_EQ(items.boneTies.boneNumbers, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(items.boneTies.objectIndices, (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(items.boneTies.tieRecords.size(), 2u);
  EXPECT_EQ(items.boneTies.tieRecords[1][0], 1u);
  uint32_t name = items.GetStringIndex("__ObjectName");
  // Object indices count from 1, so the head's index 2 means items.objects[1]. The value found
  // there under the __ObjectName key is itself an index into the strings, which is why GetString
  // is called on it.
  EXPECT_EQ(items.GetString(items.objects[1].GetValue(name)), "Bip01 Head");

  ASSERT_EQ(items.meshes.size(), 1u);
  const cGrannyMesh& mesh = items.meshes[0];
  ASSERT_EQ(mesh.vertices.size(), 3u);
  // Three floats are read for each vector and the fourth is left at 0.
  EXPECT_EQ(mesh.vertices[2], (GrannyVector{0, 1, 2, 0}));
  EXPECT_EQ(mesh.normals[1], (GrannyVector{0, 1, 0, 0}));
  ASSERT_EQ(mesh.textureCoordinates.size(), 3u);
  EXPECT_EQ(mesh.textureCoordinates[1], (GrannyVector{1, 0, 0, 0}));
  ASSERT_EQ(mesh.weights.size(), 3u);
  EXPECT_EQ(mesh.weights[1].count, 2u);
  EXPECT_EQ(mesh.weights[1].boneTies[1], 1u);
  EXPECT_EQ(mesh.weights[1].weights[1], 0.5f);
  ASSERT_EQ(mesh.polygons.size(), 1u);
  EXPECT_EQ(mesh.polygons[0], (std::array<uint32_t, 6>{0, 1, 2, 0, 0, 0}));

  ASSERT_EQ(items.texturePolygons.size(), 1u);
  // Word 0 comes before the three corners, which sit in words 1 to 3, unlike in mesh.polygons,
  // where the corners start at word 0.
  EXPECT_EQ(items.texturePolygons[0].words, (std::array<uint32_t, 6>{0, 0, 1, 2, 0, 0}));
  EXPECT_EQ(items.GetTextureFileName(), "Skin.PNG");

  ASSERT_EQ(items.tracks.size(), 1u);
  const cGrannyTrack& track = items.tracks[0];
  // A track gives its bone's number, which counts from 1: number 2 is items.bones[1], the head.
  EXPECT_EQ(track.bone, 2u);
  EXPECT_EQ(track.positionCount, 2u);
  EXPECT_EQ(track.positionTimes, (std::vector<float>{0, 0.5f}));
  EXPECT_EQ(track.positions[1], (GrannyVector{0, 0, 1.6f, 0}));
  EXPECT_EQ(track.rotationTimes, (std::vector<float>{0.25f}));
  EXPECT_EQ(track.rotations[0], (GrannyVector{0, 0, 0, 1}));
  // The length is the time of the last position key, 0.5; the rotation key at 0.25 has no part in
  // it.
  EXPECT_EQ(track.length, 0.5f);
}

TEST(GrannyReader, LeavesSkippedSubtreesAndTheEndChunkAreCountedButNotRead) {
  // Types no walker knows sit where nothing reads them; the bone after them is still found.
  GrannySection section;
  section.bones = {{0, {1, 2, 3}}, {0, {4, 5, 6}}};
  std::vector<GrannyChunk> chunks = datawriter::GrannySectionChunks(section);
  // This reference is good only until the first insert into chunks below, which moves the
  // elements, so the bone chunk has to be changed before that.
  GrannyChunk& bones = chunks[0].children[0];
  bones.children[0].children.push_back(Chunk(0x11111111, {Chunk(0x22222222)}));
  // Three chunks lie below this one: two children and a grandchild. A reader that stepped over the
  // direct children only would stop one chunk short, take 0x55555555 for a chunk of the section
  // and print it as unknown.
  chunks.insert(chunks.begin(), Chunk(0xCA5E0A01, {Chunk(0x33333333, {Chunk(0x44444444)}), Chunk(0x55555555)}));
  // Both inserts go to the front, so the section starts with 0xCA5EFFFF, then 0xCA5E0A01, and the
  // bones come after them.
  chunks.insert(chunks.begin(), Chunk(0xCA5EFFFF, {Chunk(0x66666666)}));
  chunks.push_back(Chunk(0xCA5E1003));

  cGrannyItemList items;
  ReadResult result = Read(FileOf(chunks), items);
  ASSERT_TRUE(result.read) << result.output;
  EXPECT_EQ(result.output, "");
  ASSERT_EQ(items.bones.size(), 2u);
  EXPECT_EQ(items.bones[1]->position, (GrannyVector{4, 5, 6, 0}));
}

TEST(GrannyReader, AMeshWithoutItsObjectIndexChunkHasNoBlocks) {
  GrannySection section;
  section.meshes.resize(2);
  // Both meshes get the same blocks, so that the missing chunk is the one difference between them.
  for (datawriter::GrannyMesh& mesh : section.meshes) {
    mesh.vertices = {{1, 2, 3}};
    mesh.normals = {{0, 0, 1}};
    mesh.textureCoordinates = {{0.5f, 0.5f}};
    mesh.weights = {{{0, 1}}};
    mesh.polygons = {{0, 0, 0, 0, 0, 0}};
    mesh.objectIndex = 7;
  }
  section.meshes[0].objectIndexChunk = false;
  cGrannyItemList items;
  ASSERT_TRUE(Read(datawriter::WriteGrannyFile(section), items).read);
  ASSERT_EQ(items.meshes.size(), 2u);
  const cGrannyMesh& bare = items.meshes[0];
  EXPECT_TRUE(bare.vertices.empty() && bare.normals.empty() && bare.textureCoordinates.empty() &&
              bare.weights.empty() && bare.polygons.empty());
  // The offset shows that the vertex block was seen although no vertex was loaded from it. An
  // offset of -1 marks a chunk that never came.
  EXPECT_GE(bare.blockOffsets[cGrannyMesh::kVertices], 0);
  EXPECT_EQ(bare.blockOffsets[cGrannyMesh::kObjectIndex], -1);
  // The missing chunk costs only its own mesh. The 7 is kept as it stands, though the file has no
  // objects for it to refer to.
  EXPECT_EQ(items.meshes[1].vertices.size(), 1u);
  EXPECT_EQ(items.meshes[1].objectIndex, 7u);
}

TEST(GrannyReader, AVertexKeepsItsFirstTenWeightsAndTheNextStaysInStep) {
  GrannySection section;
  datawriter::GrannyMesh& mesh = section.meshes.emplace_back();
  mesh.weights.resize(2);
  // Twelve weights are two more than a vertex keeps; each tie index equals its position, so entry
  // 9 has to hold 9.
  for (uint32_t i = 0; i < 12; ++i) mesh.weights[0].push_back({i, float(i)});
  mesh.weights[1] = {{42, 1.0f}};
  cGrannyItemList items;
  ASSERT_TRUE(Read(datawriter::WriteGrannyFile(section), items).read);
  const auto& weights = items.meshes.at(0).weights;
  ASSERT_EQ(weights.size(), 2u);
  EXPECT_EQ(weights[0].count, 10u);
  EXPECT_EQ(weights[0].boneTies[9], 9u);
  // Each vertex has as many weights in the file as it likes, so the second one is found only if
  // the two dropped pairs of the first are still stepped over. Otherwise its count would be read
  // from the middle of those pairs.
  EXPECT_EQ(weights[1].count, 1u);
  EXPECT_EQ(weights[1].boneTies[0], 42u);
}

TEST(GrannyReader, TexturePolygonsOfBothRecordSizes) {
  struct Case {
    bool sevenWords;
    std::vector<std::array<uint32_t, 4>> polygons;
  };
  // Two polygons are used for each size because a wrong record size shows only from the second
  // record on, which would then start a word too early or too late. The other cases are an empty
  // list and a single record.
  for (const Case& c : {Case{false, {{9, 1, 2, 3}, {8, 4, 5, 6}}}, Case{true, {{9, 1, 2, 3}, {8, 4, 5, 6}}},
                        Case{false, {}}, Case{true, {{7, 0, 1, 2}}}}) {
    SCOPED_TRACE(testing::Message() << "seven words " << c.sevenWords << ", " << c.polygons.size() << " polygons");
    GrannySection section;
    section.texturePolygons = {{c.sevenWords, c.polygons}};
    cGrannyItemList items;
    ASSERT_TRUE(Read(datawriter::WriteGrannyFile(section), items).read);
    ASSERT_EQ(items.texturePolygons.size(), c.polygons.size());
    for (size_t i = 0; i < c.polygons.size(); ++i) {
      const auto& p = c.polygons[i];
      // Six words are kept for either size, so the expected record is the same: the four given
      // words, then zeros.
      EXPECT_EQ(items.texturePolygons[i].words, (std::array<uint32_t, 6>{p[0], p[1], p[2], p[3], 0, 0}));
    }
  }
}

TEST(GrannyReader, TracksHaveTheirKeysAndTheShortestGivesTheMinimumLength) {
  GrannySection section;
  // The three key lists differ in length, 3, 2 and 1, so a count applied to the wrong list would
  // show. The second track has a position key and nothing else.
  section.tracks = {{3, {0, 0.4f, 1.2f}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 1}, {{0, 0, 0, 1}, {1, 0, 0, 0}},
                     {0.5f}, {{-1, -2, -3}}},
                    {4, {0.8f}, {{0, 0, 0}}, {}, {}, {}, {}}};
  cGrannyItemList items;
  ASSERT_TRUE(Read(datawriter::WriteGrannyFile(section), items).read);
  ASSERT_EQ(items.tracks.size(), 2u);
  const cGrannyTrack& first = items.tracks[0];
  EXPECT_EQ(first.bone, 3u);
  // The last position key at 1.2 decides, not the last rotation key at 1.
  EXPECT_EQ(first.length, 1.2f);
  EXPECT_EQ(first.positions[2], (GrannyVector{7, 8, 9, 0}));
  EXPECT_EQ(first.rotations[1], (GrannyVector{1, 0, 0, 0}));
  EXPECT_EQ(first.thirdCount, 1u);
  EXPECT_EQ(first.thirdTimes, (std::vector<float>{0.5f}));
  EXPECT_EQ(first.thirdValues[0], (GrannyVector{-1, -2, -3, 0}));
  EXPECT_EQ(items.tracks[1].rotationCount, 0u);
  // The smaller of the lengths 1.2 and 0.8.
  EXPECT_FLOAT_EQ(items.GetMinTrackLength(), 0.8f);

  // A track without position keys has no length; no tracks at all give 0 too.
  section.tracks = {{1, {}, {}, {0.5f}, {{0, 0, 0, 1}}, {}, {}}};
  cGrannyItemList unkeyed;
  ASSERT_TRUE(Read(datawriter::WriteGrannyFile(section), unkeyed).read);
  // The rotation key at 0.5 does not count towards the length.
  EXPECT_EQ(unkeyed.tracks.at(0).length, 0.0f);
  EXPECT_EQ(cGrannyItemList().GetMinTrackLength(), 0.0f);
}

TEST(GrannyReader, AKeyValuePairGoesToTheLastObjectUnderTheLastKey) {
  auto key = [](uint32_t k, std::vector<GrannyChunk> children = {}) { return Chunk(0xCA5E0F01, std::move(children), Words({k})); };
  // The value is the second word of the chunk; the first is 0 here.
  auto value = [](uint32_t v) { return Chunk(0xCA5E0F02, {}, Words({0, v})); };
  std::vector<GrannyChunk> chunks = {Chunk(0xCA5E0F03, {
      value(99),  // before any object: dropped
      Chunk(0xCA5E0F00, {key(1, {value(5)}), key(2, {value(6)}), key(3, {value(7)}), key(4, {value(8)}),
                          key(5, {value(9)}), key(6, {value(10)}), key(1, {value(11)})}),
      Chunk(0xCA5E0F00, {Chunk(0xCA5E0F05, {key(2)})}),
      Chunk(0xCA5E0F06, {value(12)}),
  })};
  cGrannyItemList items;
  ASSERT_TRUE(Read(FileOf(chunks), items).read);
  ASSERT_EQ(items.objects.size(), 2u);
  const cGrannyObject& first = items.objects[0];
  // A key that comes again is appended, not replaced, so 1 stands at both ends and its two values,
  // 5 and 11, are both stored.
  EXPECT_EQ(first.keys, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(first.GetValue(6), 10u);
  EXPECT_EQ(first.GetValue(1), 5u);  // the first pair with the key
  // A missing key gives 0, the same as a stored 0 would.
  EXPECT_EQ(first.GetValue(7), 0u);
  EXPECT_EQ(items.objects[1].keys, (std::vector<uint32_t>{2}));
  // The 12 lies outside the second object's chunk and outside its key's chunk. It still lands
  // under key 2, because the reader goes by the object and key it met last and not by nesting.
  EXPECT_EQ(items.objects[1].values, (std::vector<uint32_t>{12}));
}

TEST(GrannyReader, TheTextureFileNameIsThePartAfterTheLastBackslash) {
  struct Case {
    const char* name;
    std::vector<std::string> strings;
    std::vector<datawriter::GrannyObject> objects;
    std::vector<datawriter::GrannyTextureInfo> infos;
    const char* expected;
  };
  // The cases refer to these by index: 1 is the key, in another case than the reader asks for, 2
  // the path and 3 the plain name.
  const std::vector<std::string> strings = {"", "__filename", "D:\\Art\\Items\\Shirt.Png", "skin.tga"};
  // In the first case, texture info 0 has the object index 1, which is objects[0]; its pair {1, 2}
  // gives 2 for the key string 1, and string 2 is cut after its last backslash to Shirt.Png. Where
  // the key string is missing altogether, its lookup gives index 0, so the pair {0, 2} is the one
  // that matches and b.png comes out.
  const Case cases[] = {
      {"a path", strings, {{{{1, 2}}}}, {{{}, 1}}, "Shirt.Png"},
      {"no backslash", strings, {{{{1, 3}}}}, {{{}, 1}}, "skin.tga"},
      {"the first texture info counts", strings, {{{{1, 3}}}, {{{1, 2}}}}, {{{}, 2}, {{}, 1}}, "Shirt.Png"},
      {"no texture info", strings, {{{{1, 2}}}}, {}, ""},
      {"object index 0", strings, {{{{1, 2}}}}, {{{}, 0}}, ""},
      {"object index past the objects", strings, {{{{1, 2}}}}, {{{}, 2}}, ""},
      {"no __FileName key", strings, {{{{3, 2}}}}, {{{}, 1}}, ""},
      {"no __FileName string", {"", "other", "a\\b.png"}, {{{{0, 2}}}}, {{{}, 1}}, "b.png"},
      {"value past the strings", strings, {{{{1, 40}}}}, {{{}, 1}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GrannySection section;
    section.strings = c.strings;
    section.objects = c.objects;
    section.textureInfos = c.infos;
    cGrannyItemList items;
    ASSERT_TRUE(Read(datawriter::WriteGrannyFile(section), items).read);
    EXPECT_EQ(items.GetTextureFileName(), c.expected);
  }
}

TEST(GrannyReader, ATextureInfoLackingAChunkKeepsWhatTheOneBeforeItHeld) {
  GrannySection section;
  // The first and third infos lack their words and the second its object index. Read in order they
  // become {0, 0, 0} with 4, {1, 2, 3} with 4, and {1, 2, 3} with 5.
  section.textureInfos = {{{}, 4}, {std::array<uint32_t, 3>{1, 2, 3}, {}}, {{}, 5}};
  cGrannyItemList items;
  ASSERT_TRUE(Read(datawriter::WriteGrannyFile(section), items).read);
  ASSERT_EQ(items.textureInfos.size(), 3u);
  EXPECT_EQ(items.textureInfos[0].words, (std::array<uint32_t, 3>{0, 0, 0}));
  EXPECT_EQ(items.textureInfos[0].objectIndex, 4u);
  EXPECT_EQ(items.textureInfos[1].objectIndex, 4u);
  EXPECT_EQ(items.textureInfos[2].words, (std::array<uint32_t, 3>{1, 2, 3}));
  EXPECT_EQ(items.textureInfos[2].objectIndex, 5u);
}

TEST(GrannyReader, ReleasingTheLoadDataKeepsWhatTheModelIsBuiltFrom) {
  cGrannyItemList items;
  ASSERT_TRUE(Read(datawriter::WriteGrannyFile(datawriter::GrannyModelSection(grannytest::SmallModel())), items).read);
  items.ReleaseLoadData();
  EXPECT_TRUE(items.strings.empty());
  EXPECT_TRUE(items.objects.empty());
  EXPECT_TRUE(items.boneTies.boneNumbers.empty() && items.boneTies.tieRecords.empty() &&
              items.boneTies.objectIndices.empty());
  // With the strings gone, an index gives an empty string instead of reading past the end. A
  // texture name goes through the objects and strings, so it has to be fetched before the release.
  EXPECT_EQ(items.GetString(0), "");
  EXPECT_EQ(items.meshes.size(), 1u);
  EXPECT_EQ(items.bones.size(), 2u);
  EXPECT_EQ(items.textureInfos.size(), 1u);
  EXPECT_EQ(items.texturePolygons.size(), 1u);
  EXPECT_EQ(items.tracks.size(), 1u);
}

// The main chunk list: 0xCA5E0101 and 0xCA5E0102 are read and dropped, 0xCA5E0103 kept, and an
// entry of another type ends the list.
TEST(GrannyMainChunkList, AnUnknownEntryEndsTheListWithItsLine) {
  GrannySection bones;
  bones.bones = {{0, {1, 1, 1}}};
  std::vector<GrannyChunk> model = datawriter::GrannySectionChunks(bones);
  cGrannyItemList after;
  // The same one-bone model is in both sections, so a single bone afterwards shows that the first
  // section added nothing.
  ReadResult result = Read(datawriter::WriteGrannyEntries({{0xCA5E0101, model}, {0xCA5E0103, model}, {0xABCDEF12, {}}}), after);
  // An unknown entry only ends the list; what was read before it stands and the reading succeeds.
  EXPECT_TRUE(result.read);
  EXPECT_EQ(result.output, "Unknown GRN Chunk: abcdef12\n");
  EXPECT_EQ(after.bones.size(), 1u);

  cGrannyItemList before;
  result = Read(datawriter::WriteGrannyEntries({{0xCA5E0102, model}, {0x00000007, model}, {0xCA5E0103, model}}), before);
  EXPECT_TRUE(result.read);
  // The type is printed in hex without a prefix or leading zeros.
  EXPECT_EQ(result.output, "Unknown GRN Chunk: 7\n");
  // The kept section comes after the unknown entry and so is never reached.
  EXPECT_TRUE(before.bones.empty());
}

TEST(GrannyMainChunkList, AFaultInADroppedSectionFailsTheReadingAsInTheKeptOne) {
  // 0xCA5E0F00 is a valid chunk among the objects but not inside 0xCA5E0507, so a type is judged
  // by where it stands.
  std::vector<GrannyChunk> bad = {Chunk(0xCA5E0507, {Chunk(0xCA5E0F00)})};
  std::vector<GrannyChunk> good = {Chunk(0xCA5EFFFF)};
  for (uint32_t type : {0xCA5E0101u, 0xCA5E0102u, 0xCA5E0103u}) {
    SCOPED_TRACE(type);
    std::vector<datawriter::GrannyEntry> entries = {{0xCA5E0101, good}, {0xCA5E0102, good}, {0xCA5E0103, good}};
    // The three types are consecutive and the entries are in their order, so the difference is the
    // index: 0xCA5E0103 gives 2.
    entries[type - 0xCA5E0101].chunks = bad;
    cGrannyItemList items;
    ReadResult result = Read(datawriter::WriteGrannyEntries(entries), items);
    EXPECT_FALSE(result.read);
    // The line is the same for each section, which shows that the dropped ones are walked by the
    // same rules before their contents are thrown away.
    EXPECT_EQ(result.output, "Unknown Bones chunk: ca5e0f00\n");
  }
}

}  // namespace
