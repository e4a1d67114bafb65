// The Granny writer against a file laid out by hand, so that the writer and the reader cannot
// share one misreading of the format.

#include "datawriter/GrannySection.h"

#include <gtest/gtest.h>

#include "datawriter/ByteWriter.h"

namespace {

using datawriter::ByteWriter;

void Words(ByteWriter& out, std::initializer_list<uint32_t> words) {
  for (uint32_t word : words) out.U32(word);
}

void Node(ByteWriter& out, uint32_t type, uint32_t data, uint32_t descendants) { Words(out, {type, data, descendants}); }

TEST(GrannyWriter, WritesTheHeaderTheEntriesAndASectionAsLaidOutByHand) {
  ByteWriter file;
  file.FixedString("", 64);
  Words(file, {0xCA5E0000, 3, 0, 0, 0, 0, 0, 0});
  // The entries, and the sections after them: two holding only the end chunk, then the model.
  Words(file, {0xCA5E0101, 0, 156, 0, 0});
  Words(file, {0xCA5E0102, 0, 184, 0, 0});
  Words(file, {0xCA5E0103, 0, 212, 0, 0});
  for (int i = 0; i < 2; ++i) {
    Words(file, {1, 0, 0, 0});
    Node(file, 0xCA5EFFFF, 28, 0);
  }
  Words(file, {9, 0, 0, 0});
  Node(file, 0xCA5E0200, 124, 0);  // the strings
  Node(file, 0xCA5E0F03, 152, 3);  // the objects
  Node(file, 0xCA5E0F00, 152, 2);
  Node(file, 0xCA5E0F01, 152, 1);
  Node(file, 0xCA5E0F02, 156, 0);
  Node(file, 0xCA5E0507, 164, 2);  // the bones
  Node(file, 0xCA5E0505, 164, 1);
  Node(file, 0xCA5E0506, 164, 0);
  Node(file, 0xCA5EFFFF, 196, 0);
  Words(file, {3, 0});
  file.FixedString("", 1);
  file.FixedString("__ObjectName", 13);
  file.FixedString("Bip01", 6);
  Words(file, {1});     // the key: string 1
  Words(file, {0, 2});  // the value: string 2
  Words(file, {0});     // the bone's parent: itself
  for (float value : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f}) file.F32(value);
  ASSERT_EQ(file.Size(), 408u);

  datawriter::GrannySection section;
  section.strings = {"", "__ObjectName", "Bip01"};
  section.objects = {{{{1, 2}}}};
  section.bones = {{0, {1, 2, 3}, {0, 0, 0, 1}}};
  datawriter::GrannyLayout layout;
  EXPECT_EQ(datawriter::WriteGrannyFile(section, &layout), file.Data());

  EXPECT_EQ(layout.sections, (std::vector<size_t>{156, 184, 212}));
  const datawriter::GrannyChunkPlace* bone = layout.Find(0xCA5E0506);
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->entry, 2u);
  EXPECT_EQ(bone->node, 212u + 16 + 7 * 12);
  EXPECT_EQ(bone->data, 212u + 164);
  EXPECT_EQ(bone->dataSize, 32u);
  EXPECT_EQ(layout.Find(0xCA5EFFFF, 2)->node, 212u + 16 + 8 * 12);
  EXPECT_EQ(layout.Find(0xCA5EFFFF, 3), nullptr);
}

}  // namespace
