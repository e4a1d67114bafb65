#pragma once

#include <string>

#include "loaders/IndexedFile.h"
#include "loaders/PixelImage.h"
#include "loaders/VerdataLoader.h"

class Texture;

// gumpart.mul with gumpidx.mul, patched by verdata.mul (file id 12): the run-length images of
// the GUI. The extra of an entry holds its size, width << 16 | height.
class cGumpLoader {
 public:
  cGumpLoader() : files_(cVerdataLoader::kGumpFile) {}

  // Throws "Could not load ground texture file: " and the path of the file that does not open.
  void Init(const std::string& dataPath, const std::string& indexPath);
  void DeInit();
  bool IsOpen() const { return files_.IsOpen(); }
  int Count() const { return files_.Count(); }

  // The gump's pixels: buffer padded to powers of two, image size the gump's. False (and out
  // all 0) for an absent, oversized or damaged gump.
  bool DecodeGump(int id, PixelImage& out);
  // New textures owned by the caller, or null.
  Texture* LoadGump(int id);
  Texture* LoadGumpTiled(int id, int width, int height);
  bool GumpExists(int id);
  // (0, 0) for an id outside the index or absent.
  void GetGumpSize(int id, int& width, int& height);

 private:
  cIndexedFile files_;
};

extern cGumpLoader pGumpLoader;
