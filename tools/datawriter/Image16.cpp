/*
 * Turns image files into 16-bit pictures and reads the ID:PATH arguments that name them.
 * ReadIdImages hands each argument to ParseIdAndImage, which splits off the id and passes the path
 * to LoadImage16, where Color32To16 narrows the pixels one by one. A failure travels back as false
 * with its reason in error, which ReadIdImages prints.
 */
#include "datawriter/Image16.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace datawriter {

uint16_t Color32To16(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  if (alpha < 128) return 0;
  uint16_t color = uint16_t(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
  // A dark opaque pixel such as (7, 7, 7) loses all its bits to the shifts and would read as the
  // transparent 0; the top bit keeps it visible.
  return color ? color : 0x8000;
}

bool LoadImage16(const std::string& path, Image16& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = "cannot read " + path + ": " + IMG_GetError();
    return false;
  }
  // On a little-endian machine these masks lay the bytes out as red, green, blue, alpha, the order
  // in which the loop below reads them.
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0x000000FF, 0x0000FF00,
                                           0x00FF0000, 0xFF000000);
  bool ok = rgba != nullptr;
  if (ok) {
    SDL_SetAlpha(loaded, 0, 255);  // copy the alpha channel instead of blending with it
    ok = SDL_BlitSurface(loaded, nullptr, rgba, nullptr) == 0;
  }
  if (ok) {
    out = Image16(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) out.At(x, y) = Color32To16(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
  } else {
    error = "cannot convert " + path;
  }
  if (rgba) SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  return ok;
}

bool ParseIdAndImage(const std::string& argument, int& id, Image16& image, std::string& error) {
  size_t colon = argument.find(':');
  if (colon == std::string::npos || colon == 0) {
    error = "expected ID:IMAGE, got " + argument;
    return false;
  }
  std::string number = argument.substr(0, colon);
  char* end = nullptr;
  // Base 0 takes the base from the prefix: 0x10 is 16, and 010 is octal, so 8.
  long value = strtol(number.c_str(), &end, 0);
  if (*end != '\0' || value < 0 || value > 0xFFFF) {
    error = "bad id " + number;
    return false;
  }
  id = int(value);
  return LoadImage16(argument.substr(colon + 1), image, error);
}

// Items read before a bad argument stay in out, which is added to and not cleared first.
bool ReadIdImages(const std::vector<std::string>& args, size_t first, std::vector<IdImage>& out) {
  for (size_t i = first; i < args.size(); ++i) {
    IdImage item{0, Image16()};
    std::string error;
    if (!ParseIdAndImage(args[i], item.id, item.image, error)) {
      fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    out.push_back(std::move(item));
  }
  return true;
}

}  // namespace datawriter
