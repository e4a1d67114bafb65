/*
 * Finds the roof over a cell and fades the statics on one side of a height. The statics keep a
 * bare pointer to their shared fader, so it has to live until FinishFader has copied its alpha and
 * detached them.
 */
#include "renderer/3d/MapBlock.h"

#include "renderer/Fader.h"

namespace {

bool Selected(const cStaticObject& object, bool below, int z) { return below ? object.z < z : object.z >= z; }

}  // namespace

uint8_t FaderAlpha(const cFader& fader) {
  float alpha = fader.currentAlpha + 0.5f;
  // The negated test also catches NaN, which alpha <= 0 would let through to the cast.
  if (!(alpha > 0)) return 0;
  if (alpha >= 255) return 255;
  return uint8_t(alpha);
}

int cMapblock::GetRoofZ(int z, int x, int y) const {
  int roof = kNoRoof;
  for (const cStaticObject& object : statics_) {
    if (object.x == x && object.y == y && object.z > z && object.z < roof) roof = object.z;
  }
  return roof;
}

void cMapblock::SetAlpha(bool below, int z, uint8_t alpha) {
  for (cStaticObject& object : statics_) {
    if (Selected(object, below, z)) object.alpha = alpha;
  }
}

int cMapblock::SetFader(int z, uint8_t alpha, cFader* fader, bool below) {
  int attached = 0;
  for (cStaticObject& object : statics_) {
    if (Selected(object, below, z) && object.alpha == alpha) {
      object.fader = fader;
      ++attached;
    }
  }
  return attached;
}

void cMapblock::FinishFader(const cFader* fader) {
  for (cStaticObject& object : statics_) {
    if (!object.fader) continue;
    object.alpha = FaderAlpha(*object.fader);
    if (object.fader == fader) object.fader = nullptr;
  }
}
