#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace datawriter {

// One chunk of a Granny section: its type, the bytes at its data offset and its children.
struct GrannyChunk {
  uint32_t type = 0;
  std::vector<uint8_t> data;
  std::vector<GrannyChunk> children;
};

// One entry of the main chunk list (0xCA5E0101, 0xCA5E0102, 0xCA5E0103 or any other type)
// with the chunk trees of the section it points to.
struct GrannyEntry {
  uint32_t type = 0;
  std::vector<GrannyChunk> chunks;
};

// Where a written chunk lies, so that a test can damage one field: the file offsets of its node
// record {type; data offset; descendant count} and of its data.
struct GrannyChunkPlace {
  uint32_t type = 0;
  size_t entry = 0;
  size_t node = 0;
  size_t data = 0;
  size_t dataSize = 0;
};

struct GrannyLayout {
  static constexpr size_t kEntryCount = 68;  // N, the number of main-list entries
  static constexpr size_t kEntries = 96;     // the first entry; each is 20 bytes
  std::vector<size_t> sections;              // by entry: {M; three words}, then the node records
  std::vector<GrannyChunkPlace> chunks;      // in file order

  // The nth chunk of the type in file order; null when there are fewer.
  const GrannyChunkPlace* Find(uint32_t type, size_t nth = 0) const;
};

// The file: the main chunk's magic 0xCA5E0000 at offset 64, N at 68, six zero words, the N
// entries {type; 0; section offset; 0; 0} from 96, then the sections one after another. A
// section is {M; three zero words}, its M node records in pre-order, then the chunks' data in
// the same order, each data offset relative to the section. A chunk's data thus ends where the
// data of the next node record begins; a chunk without data gets that offset too.
std::vector<uint8_t> WriteGrannyEntries(const std::vector<GrannyEntry>& entries, GrannyLayout* layout = nullptr);

}  // namespace datawriter
