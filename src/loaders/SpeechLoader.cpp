/*
 * Reads speech keywords from a run of records, each a group, a text length and the text, and
 * appends them in order. A record that is cut off ends the reading, but those before it stay.
 */
#include "loaders/SpeechLoader.h"

#include <cstdio>

#include "BinaryFile.h"
#include "ByteReader.h"
#include "Logger.h"

void cSpeechLoader::Init(const std::string& prefix) {
  // Every load used to append the whole file again; the keywords are read afresh instead.
  DeInit();
  std::string path = prefix + "Speech.mul";
  printf("Speech file: %s\n", path.c_str());
  std::vector<uint8_t> bytes;
  if (!BinaryFile::ReadAll(path, bytes)) {
    pLog.Write("Warning: Couldn't open Speech file");
    return;
  }
  Read(bytes);
}

void cSpeechLoader::Read(const std::vector<uint8_t>& bytes) {
  ByteReader reader(bytes);
  while (reader.Remaining() > 0) {
    size_t start = reader.Pos();
    SpeechEntry entry;
    entry.group = reader.U16BE();
    uint16_t length = reader.U16BE();
    // The first test catches a cut header, the second a text longer than what is left.
    if (reader.Failed() || !reader.Has(length)) {
      pLog.Write("Speech record at byte %zu runs past the end of its file", start);
      return;
    }
    // The length is passed along because the text in the file has no end mark to rely on.
    entry.text.assign(reinterpret_cast<const char*>(reader.Here()), length);
    reader.Skip(length);
    entries_.push_back(std::move(entry));
  }
}
