/*
 * Packs the parts of a multi into 12-byte records, in the order given, and hands the block to the
 * index writer under its id.
 */
#include "datawriter/MultiWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

std::vector<uint8_t> MultiWriter::Encode(const std::vector<MultiPartRecord>& parts) {
  ByteWriter out;
  for (const MultiPartRecord& part : parts) {
    out.U16(part.tile);
    out.S16(part.x);
    out.S16(part.y);
    out.S16(part.z);
    out.U32(part.flags);
  }
  return out.Data();
}

void MultiWriter::Add(uint32_t id, const std::vector<MultiPartRecord>& parts) { index_.Add(id, Encode(parts)); }

}  // namespace datawriter
