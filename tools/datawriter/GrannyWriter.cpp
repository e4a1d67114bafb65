/*
 * Lays chunk trees out as the bytes of a Granny file. WriteSection flattens an entry's trees into
 * node records and writes these ahead of the chunks' data; WriteGrannyEntries collects the
 * sections in one buffer and then puts the header and entry table before it. Until that last step
 * the places in the layout count from the start of the buffer.
 */
#include "datawriter/GrannyWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

namespace {

constexpr uint32_t kMainChunk = 0xCA5E0000;
constexpr size_t kSectionHeader = 16;
constexpr size_t kNodeRecord = 12;
constexpr size_t kEntry = 20;

// Points into the caller's tree, which must stay unchanged while the list is in use.
struct FlatNode {
  const GrannyChunk* chunk;
  uint32_t descendants;
};

// Pre-order, each node with the number of records below it.
uint32_t Flatten(const GrannyChunk& chunk, std::vector<FlatNode>& out) {
  // An index, not a reference, because the recursion grows the vector and may move its elements.
  // For A holding B holding C the counts become 2, 1 and 0.
  size_t at = out.size();
  out.push_back({&chunk, 0});
  uint32_t below = 0;
  for (const GrannyChunk& child : chunk.children) below += 1 + Flatten(child, out);
  out[at].descendants = below;
  return below;
}

void WriteSection(const GrannyEntry& entry, size_t index, ByteWriter& out, GrannyLayout* layout) {
  std::vector<FlatNode> nodes;
  for (const GrannyChunk& chunk : entry.chunks) Flatten(chunk, nodes);
  size_t start = out.Size();
  out.U32(uint32_t(nodes.size()));
  for (int i = 0; i < 3; ++i) out.U32(0);
  // Data begins behind all the records: with two nodes at 16 + 24 = 40.
  size_t data = kSectionHeader + nodes.size() * kNodeRecord;
  for (const FlatNode& node : nodes) {
    if (layout) {
      layout->chunks.push_back({node.chunk->type, index, out.Size(), start + data, node.chunk->data.size()});
    }
    out.U32(node.chunk->type);
    out.U32(uint32_t(data));
    out.U32(node.descendants);
    data += node.chunk->data.size();
  }
  for (const FlatNode& node : nodes) out.Bytes(node.chunk->data);
}

}  // namespace

const GrannyChunkPlace* GrannyLayout::Find(uint32_t type, size_t nth) const {
  for (const GrannyChunkPlace& place : chunks) {
    // The countdown runs only when the type matches, so other chunks do not use up nth.
    if (place.type == type && nth-- == 0) return &place;
  }
  return nullptr;
}

std::vector<uint8_t> WriteGrannyEntries(const std::vector<GrannyEntry>& entries, GrannyLayout* layout) {
  if (layout) *layout = GrannyLayout();
  // The sections follow the entries, so the entries are written once their offsets are known.
  ByteWriter sections;
  std::vector<size_t> offsets;
  // With three entries the first section lies at 96 + 60 = 156.
  size_t first = GrannyLayout::kEntries + entries.size() * kEntry;
  for (size_t i = 0; i < entries.size(); ++i) {
    offsets.push_back(first + sections.Size());
    WriteSection(entries[i], i, sections, layout);
  }
  ByteWriter out;
  out.FixedString("", 64);
  out.U32(kMainChunk);
  out.U32(uint32_t(entries.size()));
  out.FixedString("", GrannyLayout::kEntries - out.Size());
  for (size_t i = 0; i < entries.size(); ++i) {
    out.U32(entries[i].type);
    out.U32(0);
    out.U32(uint32_t(offsets[i]));
    out.U32(0);
    out.U32(0);
  }
  out.Bytes(sections.Data());
  if (layout) {
    layout->sections = offsets;
    // Turns the places from buffer positions into file offsets.
    for (GrannyChunkPlace& place : layout->chunks) {
      place.node += first;
      place.data += first;
    }
  }
  return out.Data();
}

}  // namespace datawriter
