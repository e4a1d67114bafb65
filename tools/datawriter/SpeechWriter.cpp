/*
 * Writes the keywords as records in the order they were added; a group may occur more than once.
 */
#include "datawriter/SpeechWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

namespace {

// High byte first: 0x0102 goes out as 01 02.
void U16BE(ByteWriter& out, uint16_t value) {
  out.U8(uint8_t(value >> 8));
  out.U8(uint8_t(value));
}

}  // namespace

std::vector<uint8_t> SpeechWriter::Bytes() const {
  ByteWriter out;
  for (const auto& [group, keyword] : keywords_) {
    U16BE(out, group);
    // Counts the text's bytes; no NUL follows them.
    U16BE(out, uint16_t(keyword.size()));
    out.FixedString(keyword, keyword.size());
  }
  return out.Data();
}

bool SpeechWriter::Write(const std::string& path) const { return WriteFile(path, Bytes()); }

}  // namespace datawriter
