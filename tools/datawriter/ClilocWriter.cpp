/*
 * Serialises the messages in memory through a ByteWriter, then saves them with a single WriteFile
 * call.
 */
#include "datawriter/ClilocWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

std::vector<uint8_t> ClilocWriter::Bytes() const {
  ByteWriter out;
  out.U32(2);  // the header: readers skip its six bytes
  out.U16(1);
  for (const auto& [number, text] : messages_) {
    out.S32(number);
    out.U8(0);
    // The length counts UTF-8 bytes, not characters: a two-byte letter adds 2.
    out.U16(uint16_t(text.size()));
    out.FixedString(text, text.size());
  }
  return out.Data();
}

bool ClilocWriter::Write(const std::string& path) const { return WriteFile(path, Bytes()); }

}  // namespace datawriter
