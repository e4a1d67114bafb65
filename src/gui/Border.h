#pragma once

#include <cstdint>

#include "gui/Control.h"
#include "renderer/TextureRef.h"

namespace GUI {

// A frame of any size from nine consecutive gumps: four corners drawn as they are, four edges
// and a centre repeated to fill the rest. The edges and the centre are built at the first draw
// after the gump changes; a change of size alone keeps them.
class Border : public Control {
 public:
  // The nine gumps from `gump` on: top-left, top, top-right, left, centre, right, bottom-left,
  // bottom, bottom-right.
  Border(int32_t x, int32_t y, uint16_t gump, int32_t flags = kDefaultFlags);

  uint16_t GetGump() const { return gump_; }
  // Gump 0 draws nothing.
  void SetGump(uint16_t gump);

  void Draw(GumpCache& cache) override;

 private:
  enum Piece { kTop, kLeft, kCentre, kRight, kBottom, kPieces };

  void Build();

  uint16_t gump_;
  TextureRef pieces_[kPieces];
  bool built_ = false;
  // The sizes of the corners that the edges and the centre fit between.
  int32_t leftWidth_ = 0;
  int32_t topHeight_ = 0;
  int32_t rightWidth_ = 0;
  int32_t bottomHeight_ = 0;
};

}  // namespace GUI
