#pragma once

#include <string>
#include <vector>

#include "loaders/IndexedFile.h"
#include "loaders/PixelImage.h"

class Texture;

// A texture-map entry: size x size colours row by row, every pixel opaque. False when the
// bytes are not exactly size x size x 2.
bool DecodeGroundTextureBytes(const std::vector<uint8_t>& bytes, int size, PixelImage& out);

// texmaps.mul with texidx.mul: the square terrain textures by land tile id, 128 x 128 when the
// index extra is 1, else 64 x 64. Never patched.
class cGroundTextureLoader {
 public:
  cGroundTextureLoader() : files_(cIndexedFile::kNotPatched) {}

  // Throws "Could not load ground texture file: " and the path of the file that does not open.
  void Init(const std::string& dataPath, const std::string& indexPath);
  void DeInit();
  bool IsOpen() const { return files_.IsOpen(); }
  int Count() const { return files_.Count(); }

  // A new texture owned by the caller, or null.
  Texture* LoadTexture(int id);
  bool DecodeTexture(int id, PixelImage& out);

 private:
  cIndexedFile files_;
};

extern cGroundTextureLoader pGroundTextureLoader;

// Both ground textures and gumps report a missing file with this text.
inline constexpr char kGroundTextureFileMissing[] = "Could not load ground texture file: ";
