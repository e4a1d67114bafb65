#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// An image in the game's 16-bit 1-5-5-5 colours, row by row from the top; 0 is transparent
// (or black where a format has no transparency).
struct Image16 {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> colors;

  Image16() = default;
  Image16(int width, int height, uint16_t fill = 0)
      : width(width), height(height), colors(size_t(width) * size_t(height), fill) {}
  uint16_t& At(int x, int y) { return colors[size_t(y) * size_t(width) + size_t(x)]; }
  uint16_t At(int x, int y) const { return colors[size_t(y) * size_t(width) + size_t(x)]; }
};

// 8-bit channels narrowed to 1-5-5-5. A pixel with alpha below 128 is transparent (0); an
// opaque black becomes 0x8000, which the game shows as black rather than as a hole.
uint16_t Color32To16(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

// An image file (PNG, BMP, ...) through SDL_image; false with the reason when it cannot be read.
bool LoadImage16(const std::string& path, Image16& out, std::string& error);

// "ID:PATH" as the commands take images; the id in decimal or 0x hexadecimal.
bool ParseIdAndImage(const std::string& argument, int& id, Image16& image, std::string& error);

struct IdImage {
  int id;
  Image16 image;
};
// Every argument from `first` on as ID:PATH; false, after a line on standard error, at the first bad one.
bool ReadIdImages(const std::vector<std::string>& args, size_t first, std::vector<IdImage>& out);

}  // namespace datawriter
