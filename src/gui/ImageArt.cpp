#include "gui/ImageArt.h"

#include "gui/TexturedQuad.h"
#include "renderer/Texture.h"
#include "renderer/TextureBuffer.h"

namespace GUI {

namespace {

// Item art follows the land tiles in the art file.
constexpr int32_t kItemArtBase = 0x4000;

}  // namespace

ImageArt::ImageArt(int32_t x, int32_t y, int32_t art, int32_t flags) : Control(kTypeImageArt), art(art) {
  this->x = x;
  this->y = y;
  this->flags = flags;
}

void ImageArt::Draw(GumpCache& cache) {
  Control::Draw(cache);
  // Asked for at every draw: the art cache may have let the texture go since the last one.
  const Texture* texture = pTextureBuffer.GetArtTexture(art + kItemArtBase);
  if (!texture) return;
  if (width == 0 || height == 0) {
    width = texture->GetImageWidth();
    height = texture->GetImageHeight();
  }
  // Art is stored bottom row first.
  if (hue != 0) {
    DrawHuedTexture(x, y, texture->GetWidth(), texture->GetHeight(), texture, hue, GetAlpha(), true);
  } else {
    DrawTexture(texture, x, y, texture->GetWidth(), texture->GetHeight(), GetAlpha(), true);
  }
}

}  // namespace GUI
