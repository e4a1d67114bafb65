#pragma once

#include "granny/GrannyFile.h"

// An animation file as read: a skeleton whose bones are known by their names and the tracks
// that move them. The animations bound from it to models only read it, so one read serves every
// model that plays it. It is never drawn, so it builds no render arrays.
class cGrannyAnimationFile : public cGrannyFile {
 public:
  void BuildRenderArrays() override {}
};
