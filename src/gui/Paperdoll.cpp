/*
 * Paints a character's body and worn items into one square image, uploads it as a texture and
 * answers the mouse by looking up which layer painted the pixel under it. Compose fills the image
 * and the layer map in the same pass, so hits agree with what is seen. Presses go through HitLayer
 * to the click tracker, and a drag that starts there ends in RemoveEquip, which composes anew. The
 * character is held by serial and looked up at each use, so one that is gone yields null instead
 * of a stale pointer.
 */
#include "gui/Paperdoll.h"

#include <GL/gl.h>

#include <algorithm>

#include "Ticks.h"
#include "gui/TexturedQuad.h"
#include "loaders/GumpLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/PixelImage.h"
#include "renderer/CharacterList.h"
#include "renderer/Texture.h"

namespace GUI {

namespace {

// The order in which the layers are painted, each over those before it. Layers missing here
// (the mount among them) are never drawn.
constexpr int kLayerOrder[] = {9, 20, 11, 16, 18, 4, 14, 3, 8, 24, 5, 13, 17, 10, 6, 19, 7, 22, 23, 12, 1, 2, 21, 15};

constexpr uint16_t kMaleBody = 400;
constexpr uint16_t kFemaleBody = 401;
constexpr int kMaleBodyGump = 12;
constexpr int kFemaleBodyGump = 13;
// The worn items' gumps are these plus their animation id.
constexpr int kMaleGumpBase = 50000;
constexpr int kFemaleGumpBase = 60000;

// A point of the control scaled into the picture, which is drawn stretched over the control.
int32_t ToPicture(int32_t point, int32_t size) {
  // On a control 128 wide, point 64 becomes 64 * 256 / 128 = 128. A size of 0 would divide by
  // zero, so the point passes unchanged, and the 64-bit product keeps large coordinates from
  // overflowing.
  if (size <= 0 || size == Paperdoll::kSize) return point;
  return int32_t(int64_t(point) * Paperdoll::kSize / size);
}

}  // namespace

// The image and the map must already measure kSize in both directions; larger gumps are cropped to
// that, which keeps both indexes in range.
void ComposePaperdollGump(PixelImage& image, int gump, uint8_t layer, uint16_t hue, std::vector<uint8_t>& layerMap) {
  if (!pGumpLoader.IsOpen()) return;
  PixelImage decoded;
  if (!pGumpLoader.DecodeGump(gump, decoded)) return;
  // Hue 0 leaves the ramp null and the gump's own colours stand. With a ramp, a green byte of 0xF8
  // gives 248 / 8 = 31, its entry 31.
  const HueEntry* ramp = hue ? pHueLoader.GetHue(hue) : nullptr;
  if (hue && !ramp) return;
  const int width = std::min(decoded.width, Paperdoll::kSize);
  const int height = std::min(decoded.height, Paperdoll::kSize);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = decoded.At(x, y);
      // A zero pixel is transparent: it keeps both the colour and the layer of what was painted
      // below, so a click through a gap reaches the item underneath.
      if (pixel == 0) continue;
      // A hue paints each pixel in its colour of the pixel's 5-bit green.
      image.At(x, y) = ramp ? ramp->colors[((pixel >> 8) & 0xFF) / 8] : pixel;
      layerMap[size_t(y) * Paperdoll::kSize + size_t(x)] = layer;
    }
  }
}

Texture* CreatePaperdollTexture(const PixelImage& image) { return image.Upload(GL_NEAREST, false); }

Paperdoll::Paperdoll(int32_t x, int32_t y, int32_t flags)
    : Control(kTypePaperdoll), layerMap_(size_t(kSize) * kSize, 0) {
  this->x = x;
  this->y = y;
  this->flags = flags;
  width = height = kSize;
}

void Paperdoll::Compose(cCharacter& character) {
  characterSerial_ = character.serial;
  // Cleared before anything is painted, or pixels once covered by an item since taken off would
  // still name its layer.
  std::fill(layerMap_.begin(), layerMap_.end(), 0);
  texture_ = TextureRef();
  PixelImage image;
  image.Allocate(kSize, kSize);
  image.imageWidth = image.imageHeight = kSize;
  // A body that is neither of the two gets no body gump, yet its items are still taken from the
  // male range.
  int base = kMaleGumpBase;
  if (character.body == kMaleBody) {
    ComposePaperdollGump(image, kMaleBodyGump, 0, character.hue, layerMap_);
  } else if (character.body == kFemaleBody) {
    ComposePaperdollGump(image, kFemaleBodyGump, 0, character.hue, layerMap_);
    base = kFemaleGumpBase;
  }
  for (int layer : kLayerOrder) {
    if (const cEquipEntry* item = character.GetEquip(layer)) {
      // Animation id 500 is gump 50500 on a male body and 60500 on a female one.
      ComposePaperdollGump(image, base + item->animationId, uint8_t(layer), item->hue, layerMap_);
    }
  }
  texture_ = TextureRef::Adopt(CreatePaperdollTexture(image));
}

void Paperdoll::Recompose() {
  if (cCharacter* character = pCharacterList.Get(characterSerial_)) Compose(*character);
}

void Paperdoll::RemoveEquip(int layer) {
  cCharacter* character = pCharacterList.Get(characterSerial_);
  if (!character) return;
  character->RemoveEquip(layer);
  Compose(*character);
}

cEquipEntry* Paperdoll::HitLayer(int32_t px, int32_t py, int& layer) const {
  layer = 0;
  // Tested before scaling, because integer division rounds toward zero: on a control 512 wide, -1
  // would become 0 and count as inside.
  if (px < 0 || py < 0) return nullptr;
  px = ToPicture(px, width);
  py = ToPicture(py, height);
  if (px >= kSize || py >= kSize) return nullptr;
  // The layer is set before the character is looked up, so the caller learns it even when the
  // result is null.
  layer = LayerAt(px, py);
  if (layer == 0) return nullptr;
  cCharacter* character = pCharacterList.Get(characterSerial_);
  return character ? character->GetEquip(layer) : nullptr;
}

int Paperdoll::HandleMessage(const gui_message* message) {
  if (!message || characterSerial_ == 0) return 0;
  switch (message->type) {
    case gui_message::kMouseDown: {
      int layer;
      // Messages carry the same coordinates as x and y, while HitLayer wants them relative to the
      // paperdoll.
      const cEquipEntry* item = HitLayer(message->a1 - x, message->a2 - y, layer);
      if (!item) return 0;
      clicks_.Press(item->serial, item->itemId, message->a1, message->a2);
      // Kept for the motion messages that follow, when the pointer may no longer be over the item.
      pressedLayer_ = layer;
      return 1;
    }
    case gui_message::kMouseUp:
      return clicks_.Release(message->a1, message->a2, GetTicks(), Messages()) ? 1 : 0;
    case gui_message::kMouseMotion:
      // The backpack is clicked but never dragged out. The dragged item leaves the picture at
      // once, before the server answers.
      if (pressedLayer_ != kBackpackLayer && clicks_.StartDrag(message->a1, message->a2, Messages())) {
        RemoveEquip(pressedLayer_);
        return 1;
      }
      return clicks_.PressedSerial() != 0 ? 1 : 0;
    case gui_message::kEquipmentChanged:
      if (uint32_t(message->a1) == characterSerial_) Recompose();
      return 0;
    case gui_message::kTimerTick:
      clicks_.Tick(uint32_t(message->a1), Messages());
      return 0;
    default:
      return 0;
  }
}

void Paperdoll::Draw(GumpCache& cache) {
  Control::Draw(cache);
  const Texture* texture = texture_.Get();
  if (!texture || texture->GetWidth() <= 0) return;
  // A control without a size takes the picture's own, which also sets the scale for later hits.
  if (width == 0 || height == 0) {
    width = texture->GetImageWidth();
    height = texture->GetImageHeight();
  }
  // The whole picture stretched over the control, not repeated.
  glColor4f(1, 1, 1, GetAlpha() / 255.0f);
  DrawTextureRegion(*texture, x, y, width, height, 0, 1, 1, false);
  // The current colour is GL state that outlives this call, so it goes back to opaque white for
  // whatever is drawn next.
  glColor4f(1, 1, 1, 1);
}

int32_t Paperdoll::GetDropTarget(int32_t px, int32_t py, int32_t* dropX, int32_t* dropY, int32_t* character) {
  int layer;
  const cEquipEntry* item = HitLayer(px - x, py - y, layer);
  if (dropX) *dropX = 0;
  if (dropY) *dropY = 0;
  // Anything but the backpack, empty pixels included, counts as the character itself. Over the
  // backpack the `character` output is left as the caller set it.
  if (layer != kBackpackLayer) {
    if (character) *character = int32_t(characterSerial_);
    return int32_t(characterSerial_);
  }
  return item ? int32_t(item->serial) : int32_t(characterSerial_);
}

}  // namespace GUI
