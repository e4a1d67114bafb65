#pragma once

#include <string>

#include "loaders/IndexedFile.h"
#include "loaders/PixelImage.h"
#include "loaders/VerdataLoader.h"

class Texture;

// art.mul with artidx.mul, patched by verdata.mul (file id 4). Ids below 0x4000 are land
// tiles, ids from 0x4000 on static art. Every Load returns a new texture owned by the caller,
// or null for an absent id or a damaged entry (which is logged).
class cArtLoader {
 public:
  static constexpr int kFirstStatic = 0x4000;

  cArtLoader() : files_(cVerdataLoader::kArtFile) {}

  // Throws "Could not load art file: " and the path of the file that does not open.
  void Init(const std::string& dataPath, const std::string& indexPath);
  void DeInit();
  bool IsOpen() const { return files_.IsOpen(); }
  int Count() const { return files_.Count(); }

  Texture* LoadArt(int id, bool powerOfTwo, bool clearBorder);
  Texture* LoadGroundArt(int id);
  Texture* LoadStaticArt(int id, bool powerOfTwo, bool clearBorder);

  // The same images as pixels, without OpenGL.
  bool DecodeGroundArt(int id, PixelImage& out);
  bool DecodeStaticArt(int id, bool powerOfTwo, bool clearBorder, PixelImage& out);

 private:
  cIndexedFile files_;
};

extern cArtLoader pArtLoader;
