/*
 * Draws a frame of nine gumps, fetching the corners from the shared cache at each draw and holding
 * the tiled edges and centre itself. SetGump only marks these as outdated; the next Draw calls
 * Build, which measures the corners and loads pieces to fit between them.
 */
#include "gui/Border.h"

#include "gui/GumpCache.h"
#include "gui/TexturedQuad.h"
#include "loaders/GumpLoader.h"
#include "renderer/Texture.h"

namespace GUI {

namespace {

// These follow the order of the gumps, while pieces_ is indexed by Piece, whose order differs: the
// left edge is 3 here and 1 there.
enum Offset { kTopLeft = 0, kTopEdge = 1, kTopRight = 2, kLeftEdge = 3, kMiddle = 4, kRightEdge = 5, kBottomLeft = 6,
              kBottomEdge = 7, kBottomRight = 8 };

}  // namespace

Border::Border(int32_t x, int32_t y, uint16_t gump, int32_t flags) : Control(kTypeBorder), gump_(gump) {
  this->x = x;
  this->y = y;
  this->flags = flags;
}

void Border::SetGump(uint16_t gump) {
  gump_ = gump;
  built_ = false;
}

void Border::Build() {
  // Without the gump file (between the release of the game's data and their next loading)
  // there is nothing to build from yet.
  if (!pGumpLoader.IsOpen()) return;
  // Top-right gives only its width and bottom-left only its height, so the corners along one side
  // are taken to be equally wide or high.
  int32_t ignored = 0;
  pGumpLoader.GetGumpSize(gump_ + kTopLeft, leftWidth_, topHeight_);
  pGumpLoader.GetGumpSize(gump_ + kTopRight, rightWidth_, ignored);
  pGumpLoader.GetGumpSize(gump_ + kBottomLeft, ignored, bottomHeight_);
  // A width of 200 with corners 16 and 20 wide leaves 164 to fill.
  const int32_t innerWidth = width - rightWidth_ - leftWidth_;
  const int32_t innerHeight = height - bottomHeight_ - topHeight_;
  // A size below 1 keeps the gump's own.
  auto tiled = [this](int offset, int32_t w, int32_t h) {
    return TextureRef::Adopt(pGumpLoader.LoadGumpTiled(gump_ + offset, w, h));
  };
  pieces_[kTop] = tiled(kTopEdge, innerWidth, 0);
  pieces_[kLeft] = tiled(kLeftEdge, 0, innerHeight);
  pieces_[kRight] = tiled(kRightEdge, 0, innerHeight);
  pieces_[kBottom] = tiled(kBottomEdge, innerWidth, 0);
  pieces_[kCentre] = tiled(kMiddle, innerWidth, innerHeight);
  // Set only after a full build, so when the loader was closed the next Draw tries again.
  built_ = true;
}

void Border::Draw(GumpCache& cache) {
  Control::Draw(cache);
  if (gump_ == 0) return;
  if (!built_) Build();
  const int32_t left = x + leftWidth_;
  const int32_t right = x + width - rightWidth_;
  const int32_t top = y + topHeight_;
  const int32_t bottom = y + height - bottomHeight_;
  const uint8_t alpha = GetAlpha();
  auto draw = [alpha](const Texture* texture, int32_t at, int32_t down) {
    DrawTexture(texture, at, down, 0, 0, alpha, false);
  };
  draw(pieces_[kCentre].Get(), left, top);
  draw(cache.GetGumpTexture(gump_ + kTopLeft), x, y);
  draw(cache.GetGumpTexture(gump_ + kTopRight), right, y);
  draw(cache.GetGumpTexture(gump_ + kBottomLeft), x, bottom);
  draw(cache.GetGumpTexture(gump_ + kBottomRight), right, bottom);
  draw(pieces_[kTop].Get(), left, y);
  draw(pieces_[kBottom].Get(), left, bottom);
  draw(pieces_[kLeft].Get(), x, top);
  draw(pieces_[kRight].Get(), right, top);
}

}  // namespace GUI
