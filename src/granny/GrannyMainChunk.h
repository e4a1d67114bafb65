#pragma once

#include <cstdint>

class GrannyStream;
struct cGrannyItemList;

constexpr uint32_t kGrannyMainChunk = 0xCA5E0000;

// Checks the main chunk's magic at offset 64 and leaves the stream at the main chunk list. A
// wrong magic writes "Unknown main chunk: " with the word to standard error and gives false.
bool ReadGrannyMagic(GrannyStream& stream);

// Reads the main chunk list that follows the magic: {N; six words}, then N entries of 20
// bytes, each naming a section. The sections of types 0xCA5E0101 and 0xCA5E0102 are read with
// every check and dropped; 0xCA5E0103 goes into the file's own items. An entry of another type
// is reported on standard error and ends the list, which still counts as read. False, with a
// message, when a section is damaged: the file is then not to be used.
bool ReadGrannyMainChunkList(GrannyStream& stream, cGrannyItemList& items);
