#pragma once

#include <cstdint>
#include <vector>

#include "gui/Control.h"
#include "gui/ItemClicks.h"
#include "renderer/TextureRef.h"

class cCharacter;
struct cEquipEntry;
struct PixelImage;

namespace GUI {

// A character dressed in its worn items as one 256 x 256 picture composed from gumps, with a
// map of which equipment layer painted each pixel last. Worn items are clicked, double-clicked
// and dragged out of it (the backpack only clicked), and items dropped on it are worn or go
// into the backpack. The picture is drawn scaled to the control's size, and hits follow it.
class Paperdoll : public Control {
 public:
  static constexpr int32_t kSize = 256;
  static constexpr int kBackpackLayer = 21;

  Paperdoll(int32_t x, int32_t y, int32_t flags = kDefaultFlags);

  // Paints the body and the worn items layer by layer and shows the character from now on.
  void Compose(cCharacter& character);
  // Composes the character shown again; nothing when it is gone.
  void Recompose();
  // Takes the worn item off the character shown and composes it again.
  void RemoveEquip(int layer);
  // The worn item under a point relative to the paperdoll, and the layer painted there (0 for
  // none); null for the body, empty pixels, points outside the picture and a character gone.
  cEquipEntry* HitLayer(int32_t px, int32_t py, int& layer) const;

  int HandleMessage(const gui_message* message) override;
  void Draw(GumpCache& cache) override;
  int32_t GetDropTarget(int32_t x, int32_t y, int32_t* dropX, int32_t* dropY, int32_t* character) override;

  uint32_t GetCharacterSerial() const { return characterSerial_; }
  // The layer that painted a pixel of the picture last.
  uint8_t LayerAt(int32_t px, int32_t py) const { return layerMap_[size_t(py) * kSize + size_t(px)]; }
  const Texture* GetTexture() const { return texture_.Get(); }

 private:
  uint32_t characterSerial_ = 0;  // 0: nothing composed yet, and every message is ignored
  ItemClicks clicks_;
  int pressedLayer_ = 0;
  TextureRef texture_;
  std::vector<uint8_t> layerMap_;
};

// Paints a gump at the picture's top-left corner, in the hue's colours when there is one, and
// marks its pixels with the layer. A gump that does not decode, or a hue the table lacks,
// paints nothing.
void ComposePaperdollGump(PixelImage& image, int gump, uint8_t layer, uint16_t hue, std::vector<uint8_t>& layerMap);
// The composed picture as a new texture owned by the caller.
Texture* CreatePaperdollTexture(const PixelImage& image);

}  // namespace GUI
