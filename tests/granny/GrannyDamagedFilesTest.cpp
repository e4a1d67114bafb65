// Damaged Granny files cost their model, never the program: each gives its message and a failed
// reading, with no read outside the file, no hang and no crash (this suite also runs under
// AddressSanitizer and UndefinedBehaviorSanitizer).

#include <gtest/gtest.h>

#include <functional>

#include "GrannyFiles.h"
#include "datawriter/GrannySection.h"

namespace {

using datawriter::GrannyLayout;
using grannytest::GetWord;
using grannytest::PutWord;

using Bytes = std::vector<uint8_t>;

// The bytes of a file with the places of its chunks as the writer recorded them. Damage changes
// only the bytes, so the layout keeps giving the offsets of the undamaged file, even after the
// bytes were cut short.
struct Model {
  Bytes bytes;
  GrannyLayout layout;

  // The offset of a chunk's node record. The cases rely on its words: the type at 0, the data
  // offset at 4 and the descendant count at 8.
  size_t Node(uint32_t type) const { return Place(type).node; }
  size_t Data(uint32_t type) const { return Place(type).data; }
  size_t DataEnd(uint32_t type) const { return Place(type).data + Place(type).dataSize; }
  size_t Section() const { return layout.sections.at(2); }
  // Makes the chunk's data offset that of another chunk, moved by some bytes.
  void MoveData(uint32_t type, uint32_t like, int32_t by) {
    // The stored word is copied rather than computed from Data(), so the base it counts from does
    // not matter here. A negative move wraps as an unsigned number: -4 becomes 0xFFFFFFFC, and
    // adding it gives four less.
    PutWord(bytes, Node(type) + 4, GetWord(bytes, Node(like) + 4) + uint32_t(by));
  }

 private:
  const datawriter::GrannyChunkPlace& Place(uint32_t type) const {
    const datawriter::GrannyChunkPlace* place = layout.Find(type);
    // A type that is missing from the layout stops the test here; otherwise the null place would
    // be dereferenced.
    if (!place) throw std::runtime_error("the small model has no such chunk");
    return *place;
  }
};

// The writer fills the layout while it makes the bytes, so the two must come from the same call.
// Each case takes a new model, because the damage is done in place.
Model SmallModel() {
  Model model;
  model.bytes = datawriter::WriteGrannyFile(datawriter::GrannyModelSection(grannytest::SmallModel()), &model.layout);
  return model;
}

// One way to damage the small model and what the reader must say about it. A message that begins
// with "Unknown " has to be the whole output, with its newline; another is only searched for, so
// it may stop before the line does.
struct DamagedCase {
  const char* name;
  std::function<void(Model&)> damage;
  const char* message;  // the reader's line on standard error, or the end of the log line
};

// Chunk ids in the messages are hexadecimal and offsets decimal: the section offset 0xFFFFFF00 is
// expected as 4294967040. Where a block's size follows from the start of the next one, the damage
// moves that next start: with the weights put 2 bytes after the texture coordinates, the latter
// have 2 bytes left, fewer than their leading word of 4.
const DamagedCase kCases[] = {
    // Cut files.
    {"cut in the entries", [](Model& m) { m.bytes.resize(100); },
     "chunk ca5e0000 at offset 68: the main chunk list has more entries than the file"},
    {"cut in the node records", [](Model& m) { m.bytes.resize(m.Section() + 40); },
     "chunk ca5e0103 at offset %S: the node records run past the end of the file"},
    {"cut in the strings", [](Model& m) { m.bytes.resize(m.Data(0xCA5E0200) + 11); },
     "chunk ca5e0200 at offset %D: the string count exceeds the bytes left"},
    {"cut before the last string's end", [](Model& m) { m.bytes.resize(m.DataEnd(0xCA5E0200) - 1); },
     "chunk ca5e0200 at offset %D: the strings run past the end of the file"},
    {"cut before the bones", [](Model& m) { m.bytes.resize(m.Data(0xCA5E0506)); },
     "chunk ca5e0506 at offset %N: the data offset lies outside the file"},
    {"cut in the track's keys", [](Model& m) { m.bytes.resize(m.Data(0xCA5E1204) + 56); },
     "chunk ca5e1204 at offset %D: the track's keys run past the end of the file"},
    // Counts and offsets that do not fit.
    {"N", [](Model& m) { PutWord(m.bytes, GrannyLayout::kEntryCount, 1000); },
     "chunk ca5e0000 at offset 68: the main chunk list has more entries than the file"},
    {"M", [](Model& m) { PutWord(m.bytes, m.Section(), 0x10000000); }, "chunk ca5e0103 at offset %S: the node records run"},
    {"a section offset", [](Model& m) { PutWord(m.bytes, GrannyLayout::kEntries + 48, 0xFFFFFF00); },
     "chunk ca5e0103 at offset 4294967040: the section lies outside the file"},
    {"a data offset", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0506) + 4, 0x7FFFFFFF); },
     "chunk ca5e0506 at offset %N: the data offset lies outside the file"},
    {"a descendant count that wraps", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0507) + 8, 0xFFFFFFFF); },
     "chunk ca5e0507 at offset %N: the descendant count runs past its level"},
    {"a descendant count past its parent", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0506) + 8, 2); },
     "chunk ca5e0506 at offset %N: the descendant count runs past its level"},
    {"the string count", [](Model& m) { PutWord(m.bytes, m.Data(0xCA5E0200), 0x7FFFFFFF); },
     "chunk ca5e0200 at offset %D: the string count exceeds the bytes left"},
    {"mesh blocks out of order", [](Model& m) { m.MoveData(0xCA5E0802, 0xCA5E0801, -4); },
     "chunk ca5e0f04 at offset %V: the mesh blocks are out of order"},
    {"texture coordinates shorter than their leading word", [](Model& m) { m.MoveData(0xCA5E0702, 0xCA5E0803, 2); },
     "chunk ca5e0f04 at offset %T: the texture-coordinate block is shorter than its leading word"},
    {"the weight count", [](Model& m) { PutWord(m.bytes, m.Data(0xCA5E0702), 0x10000000); },
     "chunk ca5e0f04 at offset %W: the weight count exceeds its block"},
    {"a weight count that fits words but not records", [](Model& m) { PutWord(m.bytes, m.Data(0xCA5E0702), 5); },
     "chunk ca5e0f04 at offset %Y: a vertex's weights run past their block"},
    {"a vertex's weight count", [](Model& m) { PutWord(m.bytes, m.Data(0xCA5E0702) + 12, 1000); },
     "chunk ca5e0f04 at offset %X: a vertex's weights run past their block"},
    {"the texture-polygon count", [](Model& m) { PutWord(m.bytes, m.Data(0xCA5E0E06), 0x10000000); },
     "chunk ca5e0e06 at offset %D: the texture-polygon count exceeds the bytes left"},
    {"texture polygons last in their section",
     [](Model& m) { PutWord(m.bytes, m.Section(), GetWord(m.bytes, m.Section()) - 1); },
     "chunk ca5e0e06 at offset %N: texture polygons without a node record after them"},
    {"a bone-number list that ends before it starts", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0C02), 0xCA5E0C04); },
     "chunk ca5e0c05 at offset %N: the bone-number list ends before it starts"},
    {"a bone-number list that ends below its start", [](Model& m) { m.MoveData(0xCA5E0C05, 0xCA5E0C02, -4); },
     "chunk ca5e0c05 at offset %N: the bone-number list ends before it starts"},
    {"a track's key count", [](Model& m) { PutWord(m.bytes, m.Data(0xCA5E1204) + 32, 0x40000000); },
     "chunk ca5e1204 at offset %D: the track's keys run past the end of the file"},
    {"a bone whose parent comes after it", [](Model& m) { PutWord(m.bytes, m.Data(0xCA5E0506), 1); },
     "chunk ca5e0506 at offset %D: the bone's parent is not a bone before it"},
    // Types a reader does not know.
    {"the magic", [](Model& m) { PutWord(m.bytes, 64, 0x12345678); }, "Unknown main chunk: 12345678\n"},
    {"top level", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0200), 0xCA5E9999); }, "Unknown ItemList Chunk: ca5e9999\n"},
    {"a node of zeros", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0200), 0); }, "Unknown ItemList Chunk: 0\n"},
    {"texture infos", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0301), 0xCA5E0303); },
     "Unknown TextureInfos Chunk: ca5e0303\n"},
    {"a texture info", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0303), 0xCA5E0301); },
     "Unknown TextureInfo Chunk: ca5e0301\n"},
    {"bones", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0506), 0xCA5E0507); }, "Unknown Bones chunk: ca5e0507\n"},
    {"meshes", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0601), 0xCA5E0602); }, "Unknown Meshes Chunk: ca5e0602\n"},
    {"a mesh", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0801), 0xCA5E0800); }, "Unknown Mesh Chunk: ca5e0800\n"},
    {"bone ties", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0C0A), 0xCA5E0C0B); }, "Unknown BoneTies chunk: ca5e0c0b\n"},
    {"textures", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0E06), 0xCA5E0E08); }, "Unknown Textures Chunk: ca5e0e08\n"},
    {"textures below the top level", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0E00), 0xCA5E0E01); },
     "Unknown Textures Chunk: ca5e0e01\n"},
    {"objects", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E0F00), 0xCA5E0F07); }, "Unknown Objects Chunk: ca5e0f07\n"},
    {"animations", [](Model& m) { PutWord(m.bytes, m.Node(0xCA5E1204), 0xCA5E1202); },
     "Unknown Animations Chunk: ca5e1202\n"},
};

// %S, %N and %D in a message stand for the offsets of the section, of the chunk's node record
// and of its data; %V, %T and %W for those of the vertex, texture-coordinate and weight blocks,
// %X and %Y for where the first vertex's weights begin and where the weight block ends.
std::string Expected(std::string message, const Model& m, uint32_t type) {
  // Null when the layout has no chunk of this type, as for a message that names no chunk. The
  // marks for the node record and the data then stay as they are.
  const datawriter::GrannyChunkPlace* place = m.layout.Find(type);
  // Replaces the first occurrence of a two-character mark by a decimal number and leaves a message
  // without the mark alone. A second occurrence would remain, so a message may use each mark once.
  auto put = [&](const char* mark, size_t value) {
    size_t at = message.find(mark);
    if (at != std::string::npos) message.replace(at, 2, std::to_string(value));
  };
  put("%S", m.Section());
  if (place) {
    put("%N", place->node);
    put("%D", place->data);
  }
  put("%V", m.Data(0xCA5E0801));
  put("%T", m.Data(0xCA5E0803));
  put("%W", m.Data(0xCA5E0702));
  // The same word that the case of a vertex's weight count overwrites, 12 bytes into the weight
  // block.
  put("%X", m.Data(0xCA5E0702) + 12);
  // The end of the weight block is taken from the start of another chunk's data, so this holds
  // only while the writer puts that data directly after the weights.
  put("%Y", m.Data(0xCA5E0901));
  return message;
}

TEST(GrannyDamagedFiles, EachGivesItsMessageAndAFailedReading) {
  for (const DamagedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Model model = SmallModel();
    // Copied before the damage, so that the expected offsets come from the whole file.
    Model original = model;
    c.damage(model);
    uint32_t type = 0;
    // Reads the chunk id back out of the expected message: "chunk ca5e0506 at ..." gives
    // 0xCA5E0506. An "Unknown ..." message does not match and leaves the type at the 0 set above,
    // which is why it needs that first value.
    sscanf(c.message, "chunk %x", &type);
    cGrannyItemList items;
    grannytest::ReadResult result = grannytest::Read(model.bytes, items);
    EXPECT_FALSE(result.read);
    std::string expected = Expected(c.message, original, type);
    // Unknown types are reported by a line without the file's name, and that line must be all the
    // output there is.
    if (expected.compare(0, 8, "Unknown ") == 0) {
      EXPECT_EQ(result.output, expected);
    } else {
      // The name test.grn is the one Read gives a file when the caller passes none.
      EXPECT_NE(result.output.find("Damaged Granny file test.grn: " + expected), std::string::npos) << result.output;
      // The first and the last occurrence being the same one means that the damage is reported
      // once, not again by each level that the failure passes through.
      EXPECT_EQ(result.output.find("Damaged Granny file"), result.output.rfind("Damaged Granny file"));
    }
  }
}

TEST(GrannyDamagedFiles, ANestingFarBeyondRealFilesFails) {
  // Built from the inside out: each pass wraps what exists in one more chunk, so 1000 passes
  // around the first chunk give 1001 levels. Moving the inner chunk avoids copying the whole nest
  // on every pass.
  datawriter::GrannyChunk nest{0xCA5E0F05, {}, {}};
  for (int i = 0; i < 1000; ++i) {
    datawriter::GrannyChunk outer{0xCA5E0F05, {}, {}};
    outer.children.push_back(std::move(nest));
    nest = std::move(outer);
  }
  Bytes bytes = datawriter::WriteGrannyEntries({{0xCA5E0103, {{0xCA5E0F03, {}, {std::move(nest)}}}}});
  cGrannyItemList items;
  grannytest::ReadResult result = grannytest::Read(bytes, items);
  EXPECT_FALSE(result.read);
  // The message is matched in two parts because the offset between them depends on the depth at
  // which the reader gives up, which the test leaves open.
  EXPECT_NE(result.output.find("chunk ca5e0f05 at offset"), std::string::npos);
  EXPECT_NE(result.output.find(": the chunks are nested too deep"), std::string::npos);
}

// A fixed-size record that the end of the file cuts reads zeros, each read that falls off the
// end with its line, and the reading goes on.
TEST(GrannyDamagedFiles, ARecordCutByTheEndReadsZerosWithALinePerRead) {
  // The single bone's record ends the file, and its last four words are the rotation. Cutting 8
  // bytes takes the last two of them, so two reads fail, two lines appear and the rotation ends in
  // two zeros.
  datawriter::GrannySection section;
  section.bones = {{0, {1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f}}};
  Bytes bytes = datawriter::WriteGrannyFile(section);
  bytes.resize(bytes.size() - 8);
  cGrannyItemList items;
  grannytest::ReadResult result = grannytest::Read(bytes, items, "cut.grn");
  // Unlike the damage in the cases above, a short record does not fail the reading.
  EXPECT_TRUE(result.read);
  const std::string line = "GrannyStream::readDword: file corrupt? (cut.grn)\n";
  EXPECT_EQ(result.output, line + line);
  ASSERT_EQ(items.bones.size(), 1u);
  EXPECT_EQ(items.bones[0]->rotation, (GrannyVector{0.5f, 0.5f, 0, 0}));
}

}  // namespace
