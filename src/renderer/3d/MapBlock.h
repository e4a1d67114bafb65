#pragma once

#include "renderer/3d/StaticObject.h"

struct cFader;

// The statics of one 8x8-cell block and the questions they answer alone: roofs and the roof
// fades. Roof operations select statics by height: with below set those under z, otherwise
// those at or above it.
class cMapblock {
 public:
  static constexpr int kNoRoof = 1000;

  virtual ~cMapblock() = default;

  // The lowest static z above z at the cell (x, y inside the block), or kNoRoof.
  int GetRoofZ(int z, int x, int y) const;
  void SetAlpha(bool below, int z, uint8_t alpha);
  // Attaches the fader to the selected statics whose alpha is the given one; returns how many.
  int SetFader(int z, uint8_t alpha, cFader* fader, bool below);
  // Every static that follows a fader takes its alpha; those following this fader let go.
  void FinishFader(const cFader* fader);

  cStaticObjectList& Statics() { return statics_; }
  const cStaticObjectList& Statics() const { return statics_; }

 protected:
  cStaticObjectList statics_;
};

// A fader's alpha as a static or an item takes it: rounded and held in 0..255.
uint8_t FaderAlpha(const cFader& fader);
