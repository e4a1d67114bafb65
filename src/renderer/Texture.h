#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "renderer/BufferEntry.h"
#include "renderer/HitMask.h"

struct SDL_Surface;

// One OpenGL texture object with the size it was uploaded with, the size of the real image
// inside it (set by the loader that made it) and, for images the GUI hit-tests pixel by pixel,
// a hit mask. Every upload builds the full mipmap chain.
class Texture : public BufferEntry {
 public:
  Texture() = default;
  ~Texture() override;

  // A packed block of 24-bit RGB or 32-bit RGBA pixels, R first, rows without padding. A hit
  // mask is built only from 32-bit pixels. On a wrong pixel format the texture is unchanged.
  bool LoadFromData(const void* pixels, int width, int height, int bitsPerPixel, GLint magFilter,
                    bool buildHitMask);
  bool LoadFromSurface(SDL_Surface* surface, GLint magFilter);
  // An image file; a 24-bit image gets the constant alpha in every pixel.
  bool LoadFromFile(const std::string& path, uint8_t alpha);

  GLuint GetName() const { return name_; }
  bool OwnsName() const { return owns_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetImageWidth() const { return imageWidth_; }
  int GetImageHeight() const { return imageHeight_; }
  void SetImageSize(int width, int height) {
    imageWidth_ = width;
    imageHeight_ = height;
  }
  const HitMask* GetHitMask() const { return hitMask_.get(); }

 private:
  void FreeName();

  GLuint name_ = 0;
  bool owns_ = false;
  int width_ = 0;
  int height_ = 0;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  std::unique_ptr<HitMask> hitMask_;
};

// An image file through SDL_image, uploaded with linear filtering.
bool LoadTexture(const std::string& path, Texture& texture);
// A 24-bit surface with the pixels near the key colour made transparent; other surfaces, or
// the key -1, are uploaded as they are. The surface stays with the caller.
bool LoadTextureColorKey(Texture& texture, SDL_Surface* surface, int32_t key);

// True while a window with an OpenGL context exists; GL objects are only made and freed then.
bool GLContextExists();
// The widest and highest texture GL takes; 0 without a context.
int MaxTextureSize();
