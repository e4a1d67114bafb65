/*
 * Draws a gump from the shared cache or, once SetTiled has run, from a tiled texture the control
 * owns, while hits are tested on the cached gump in both cases.
 */
#include "gui/Image.h"

#include "gui/GumpCache.h"
#include "gui/TexturedQuad.h"
#include "loaders/GumpLoader.h"
#include "renderer/Texture.h"

namespace GUI {

Image::Image(int32_t x, int32_t y, int32_t gump, int32_t flags) : Control(kTypeImage), gump_(gump) {
  this->x = x;
  this->y = y;
  this->flags = flags;
}

void Image::SetTiled(int32_t width, int32_t height) {
  tiledTexture_ = TextureRef::Adopt(pGumpLoader.IsOpen() ? pGumpLoader.LoadGumpTiled(gump_, width, height) : nullptr);
  tiled_ = true;
}

void Image::Draw(GumpCache& cache) {
  Control::Draw(cache);
  const Texture* texture = tiled_ ? tiledTexture_.Get() : cache.GetGumpTexture(gump_);
  if (!texture) return;
  // A zero in either dimension means the size is not set; the first texture found then fixes both.
  if (width == 0 || height == 0) {
    width = texture->GetImageWidth();
    height = texture->GetImageHeight();
  }
  DrawTexture(texture, x, y, width, height, GetAlpha(), false);
}

bool Image::IsHit(int32_t x, int32_t y) {
  return IsImageHit(pGumpCache.GetGumpTexture(gump_), x, y);
}

}  // namespace GUI
