#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "renderer/SurfacePixels.h"
#include "renderer/TextureRef.h"

class BinaryFile;

// One image of the static-model file's texture stream: where its bytes lie in the file, its
// colour key, and the texture made from it on first use.
class cStaticTexture {
 public:
  cStaticTexture(uint64_t dataPosition, uint32_t dataSize, bool colorKeyed, uint32_t colorKey)
      : dataPosition_(dataPosition), dataSize_(dataSize), colorKeyed_(colorKeyed), colorKey_(colorKey) {}

  // The image decoded from the file, not uploaded; null with SDL's error when it cannot be.
  SurfacePtr Decode(BinaryFile& file, std::string& error) const;
  // The texture, decoded and uploaded on the first call. An image that cannot be decoded or
  // uploaded gives null, now and on every later call.
  Texture* Get(BinaryFile& file, size_t entry);

  uint64_t DataPosition() const { return dataPosition_; }
  uint32_t DataSize() const { return dataSize_; }
  bool IsColorKeyed() const { return colorKeyed_; }
  // Red in bits 0-7, green in 8-15, blue in 16-23.
  uint32_t ColorKey() const { return colorKey_; }

 private:
  uint64_t dataPosition_;
  uint32_t dataSize_;
  bool colorKeyed_;
  uint32_t colorKey_;
  TextureRef texture_;
  bool failed_ = false;
};

// The catalogue of the texture stream: its entries in table order, and the texture ids that
// its name table gives to them. The images are decoded when first asked for, so the file
// stays open (with the container) while the catalogue is in use.
class cStaticTextureLoader {
 public:
  // Reads the stream of `size` bytes at `start` in the open file. Throws "invalid texture
  // stream size (<headersize)", "invalid texture stream" or "texture stream has an invalid
  // version!".
  void Init(BinaryFile* file, uint64_t start, uint64_t size);
  void DeInit();

  size_t EntryCount() const { return entries_.size(); }
  const cStaticTexture& Entry(size_t index) const { return *entries_[index]; }
  // The entry that the name table gives to a texture id, or -1.
  int EntryOfId(int32_t id) const;
  // The texture of an entry, or null when its image cannot be made. An index at or beyond the
  // entry count, or a call without a stream, is an internal error.
  Texture* GetTexture(size_t index);

 private:
  void ReadEntries(uint64_t start, uint64_t size, uint64_t tableOffset, uint32_t count,
                   std::unordered_map<std::string, size_t>& byName);
  void ReadNames(uint64_t start, uint64_t size, uint64_t tableOffset, uint32_t count,
                 const std::unordered_map<std::string, size_t>& byName);

  BinaryFile* file_ = nullptr;
  std::vector<std::unique_ptr<cStaticTexture>> entries_;
  std::unordered_map<int32_t, size_t> entryOfId_;
};
