/*
 * Turns image files, SDL surfaces and raw pixel blocks into mipmapped OpenGL textures. Each loader
 * decides how the channels must be rearranged or given an alpha, and then hands a packed block to
 * LoadFromData, the one place that creates a GL name. GL names are created and deleted only while
 * a context exists, so uploads must come after the window is opened.
 */
#include "renderer/Texture.h"

#include <GL/glu.h>
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "Logger.h"
#include "renderer/SurfacePixels.h"

bool GLContextExists() {
  // The video surface is asked for only while SDL's video subsystem is running.
  SDL_Surface* screen = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
  return screen && (screen->flags & SDL_OPENGL);
}

int MaxTextureSize() {
  if (!GLContextExists()) return 0;
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

Texture::~Texture() { FreeName(); }

void Texture::FreeName() {
  // After SDL has shut down (the static destructors at exit) the names went with the context.
  if (owns_ && name_ && GLContextExists()) glDeleteTextures(1, &name_);
  name_ = 0;
  owns_ = false;
}

bool Texture::LoadFromData(const void* pixels, int width, int height, int bitsPerPixel, GLint magFilter,
                           bool buildHitMask) {
  // Tested before anything is released, which is what keeps the old texture on a wrong format. The
  // failures further down leave the object without a name and without a hit mask.
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    pLog.Write("Wrong Pixelformat in Texture::LoadFromData(void *, int, int, int)");
    return false;
  }
  hitMask_.reset();
  FreeName();
  if (!pixels || width <= 0 || height <= 0 || !GLContextExists()) {
    pLog.Write("No pixels or no OpenGL context in Texture::LoadFromData(void *, int, int, int)");
    return false;
  }

  GLuint name = 0;
  glGenTextures(1, &name);
  // The new texture is still bound after a successful upload; the earlier binding is not restored.
  glBindTexture(GL_TEXTURE_2D, name);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  // This filter samples the smaller levels, so the texture is usable only with the complete mipmap
  // chain built below.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // The rows are packed: without alignment 1, GL would read 24-bit rows padded to 4 bytes.
  GLint alignment = 4;
  // The alignment is context-wide state, so the old value is saved here and put back after the
  // upload, whether or not that succeeds.
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GLU rescales sizes that are not powers of two, whereas width_ and height_ record the size
  // passed in.
  GLint result = bitsPerPixel == 32
                     ? gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels)
                     : gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  if (result != 0) {
    // The name is not yet stored in the object, so FreeName could not delete it later.
    glDeleteTextures(1, &name);
    pLog.Write("gluBuild2DMipmaps failed in Texture::LoadFromData(void *, int, int, int): %s",
               reinterpret_cast<const char*>(gluErrorString(result)));
    return false;
  }

  name_ = name;
  owns_ = true;
  width_ = width;
  height_ = height;
  // BuildHitMask reads 4 bytes a pixel and would run past the end of a 24-bit block.
  if (buildHitMask && bitsPerPixel == 32) {
    hitMask_ = std::make_unique<HitMask>();
    BuildHitMask(width, height, *hitMask_, pixels);
  }
  return true;
}

bool Texture::LoadFromSurface(SDL_Surface* surface, GLint magFilter) {
  if (!surface) {
    pLog.Write("NULL surface pointer in Texture::LoadFromSurface(SDL_Surface *)");
    return false;
  }
  // Only 24-bit pixels are reordered here; others keep their byte order, so a 32-bit surface must
  // already be R, G, B, A. Any other depth is turned down by LoadFromData.
  std::vector<uint8_t> pixels =
      surface->format->BitsPerPixel == 24 ? RGBFromSurface24(surface) : PackSurfaceRows(surface);
  if (!LoadFromData(pixels.data(), surface->w, surface->h, surface->format->BitsPerPixel, magFilter, false)) {
    pLog.Write("call loadfromdata in Texture::LoadFromSurface(SDL_Surface *)");
    return false;
  }
  return true;
}

bool Texture::LoadFromFile(const std::string& path, uint8_t alpha) {
  SurfacePtr surface(IMG_Load(path.c_str()));
  if (!surface) {
    pLog.Write("Loading Image in Texture::LoadFromFile(char *)");
    return false;
  }
  if (surface->format->BitsPerPixel != 24) return LoadFromSurface(surface.get(), GL_LINEAR);
  // Widened to 32 bits because RGB has no room for the alpha; images of other depths ignore the
  // parameter.
  std::vector<uint8_t> pixels = RGBAFromSurface24(surface.get(), alpha);
  return LoadFromData(pixels.data(), surface->w, surface->h, 32, GL_LINEAR, false);
}

bool LoadTexture(const std::string& path, Texture& texture) {
  SurfacePtr surface(IMG_Load(path.c_str()));
  if (!surface) {
    pLog.WriteString("Error loading texture: " + path);
    return false;
  }
  // Blue in the lowest byte: the channels are rewritten into R, G, B, A order first.
  if (surface->format->BitsPerPixel == 32 && surface->format->Bshift == 0) {
    std::vector<uint8_t> pixels = RGBAFromSurface32(surface.get());
    return texture.LoadFromData(pixels.data(), surface->w, surface->h, 32, GL_LINEAR, false);
  }
  return texture.LoadFromSurface(surface.get(), GL_LINEAR);
}

bool LoadTextureColorKey(Texture& texture, SDL_Surface* surface, int32_t key) {
  // A null surface also takes this path, where LoadFromSurface logs it and returns false. Since -1
  // means no key, a white key has to be passed as 0x00FFFFFF.
  if (!surface || surface->format->BitsPerPixel != 24 || key == -1) return texture.LoadFromSurface(surface, GL_LINEAR);
  std::vector<uint8_t> pixels = RGBAFromSurface24ColorKey(surface, static_cast<uint32_t>(key));
  return texture.LoadFromData(pixels.data(), surface->w, surface->h, 32, GL_LINEAR, false);
}
