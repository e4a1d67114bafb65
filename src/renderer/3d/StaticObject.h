#pragma once

#include "renderer/3d/MotiveBasedLight.h"
#include "renderer/3d/Vector3.h"

#include <cstdint>
#include <deque>
#include <memory>

struct cFader;

// One static object of a map block.
struct cStaticObject {
  int x = 0, y = 0;  // cell inside the block, 0..7
  int z = 0;         // game units
  int blockX = 0, blockY = 0;
  int tileId = 0;
  uint32_t tileFlags = 0;
  int tileHeight = 0;
  bool hidden = false;  // outside the view or fully transparent
  uint8_t alpha = 255;  // lowered for roofs above the player
  uint16_t hue = 0;
  Sphere sphere;            // the model's sphere placed at the static (z x 0.1)
  cFader* fader = nullptr;  // while set, the alpha follows it
  // The per-vertex colours of the static's model; none for a shape without a model.
  std::unique_ptr<cMotiveBasedLight> light;
};

// The statics of a block in the order they were added. Records are never removed before the
// block is deleted, and adding one never moves the others.
using cStaticObjectList = std::deque<cStaticObject>;
