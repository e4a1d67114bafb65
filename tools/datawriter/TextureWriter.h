#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// An image of 8-bit RGBA pixels, row by row from the top.
struct ImageRGBA {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  ImageRGBA() = default;
  ImageRGBA(int width, int height, uint32_t rgba = 0);
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

// False with the reason when the file cannot be written; folders on the way are made. Without
// `alpha` the file holds 24-bit pixels, to which the program gives an alpha of its own.
bool WritePng(const std::string& path, const ImageRGBA& image, bool alpha, std::string& error);
// The same PNG file's bytes, for data sets built in memory.
bool PngBytes(const ImageRGBA& image, bool alpha, std::vector<uint8_t>& out, std::string& error);
// The alpha channel is dropped: the sky box images have none.
bool WriteJpeg(const std::string& path, const ImageRGBA& image, std::string& error);

// The images of the program's own textures folder under `folder`: textures/water1.png, the
// characters' shadow textures/char_shadow.png, the demo's particle textures and the default
// sky box textures/skybox/skybox_<face>.jpg.
bool WriteProgramTextures(const std::string& folder, std::string& error);

// quarn-datawriter textures OUTDIR
int RunTexturesCommand(const std::vector<std::string>& args);

}  // namespace datawriter
