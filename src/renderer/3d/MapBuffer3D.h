#pragma once

#include "renderer/MapBuffer.h"

// The map buffer of the 3D view: blocks are generated from the current map on first use.
class cMapbuffer3D : public cMapbuffer {
 public:
  // Makes the block and the eight around it when they are missing (the neighbours empty, so
  // that models on the edges can reach into them) and generates it once. A generated block
  // under the current roof gets its roof statics faded at once.
  cMapblock3D* GetBlock(int x, int y) override;
};
