/*
 * Collects patches and lays them out as one file, and runs the command that makes patches from
 * images. Bytes goes over the list twice, first for the records and then for the payloads; the
 * offsets hold just as long as both passes keep the same order.
 */
#include "datawriter/VerdataWriter.h"

#include <cstdio>
#include <cstdlib>

#include "datawriter/ArtWriter.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/GumpWriter.h"

namespace datawriter {

void VerdataWriter::Add(int32_t fileId, int32_t blockId, const std::vector<uint8_t>& data, int32_t extra) {
  // The offset stays 0 until Bytes works it out, as it depends on the final number of patches.
  patches_.push_back({VerdataEntry{fileId, blockId, 0, int32_t(data.size()), extra}, true, data});
}

void VerdataWriter::AddRecord(const VerdataEntry& record) { patches_.push_back({record, false, {}}); }

std::vector<uint8_t> VerdataWriter::Bytes() const {
  ByteWriter out;
  out.S32(int32_t(patches_.size()));
  // Two patches put the first payload at 4 + 2 * 20 = 44; if it has 10 bytes, the second starts at
  // 54.
  uint32_t payloadOffset = uint32_t(4 + patches_.size() * VerdataEntry::kSize);
  for (const Patch& patch : patches_) {
    VerdataEntry record = patch.record;
    if (patch.hasPayload) {
      record.offset = int32_t(payloadOffset);
      payloadOffset += uint32_t(patch.payload.size());
    }
    out.S32(record.fileId);
    out.S32(record.blockId);
    out.S32(record.offset);
    out.S32(record.length);
    out.S32(record.extra);
  }
  // Patches from AddRecord have an empty payload and add nothing here, just as they did not move
  // the offset above.
  for (const Patch& patch : patches_) out.Bytes(patch.payload);
  return out.Data();
}

bool VerdataWriter::Write(const std::string& path) const { return WriteFile(path, Bytes()); }

int RunVerdataCommand(const std::vector<std::string>& args) {
  if (args.empty()) return 2;
  VerdataWriter verdata;
  for (size_t i = 1; i < args.size(); ++i) {
    char* rest = nullptr;
    long fileId = strtol(args[i].c_str(), &rest, 10);
    std::vector<IdImage> images;
    // strtol leaves rest at the first character it did not take, which has to be the colon.
    if (*rest != ':' || (fileId != cVerdataLoader::kArtFile && fileId != cVerdataLoader::kGumpFile)) {
      fprintf(stderr, "expected 4:ID:IMAGE or 12:ID:IMAGE, got %s\n", args[i].c_str());
      return 1;
    }
    if (!ReadIdImages({rest + 1}, 0, images)) return 1;
    const IdImage& item = images[0];
    std::vector<uint8_t> entry;
    if (fileId == cVerdataLoader::kGumpFile) {
      verdata.Add(int32_t(fileId), item.id, EncodeGump(item.image), GumpExtra(item.image));
    } else if (EncodeArt(item.id, item.image, entry)) {
      verdata.Add(int32_t(fileId), item.id, entry);
    } else {
      return 1;
    }
  }
  return verdata.Write(args[0] + "/verdata.mul") ? 0 : 1;
}

}  // namespace datawriter
