#pragma once

#include <cstddef>
#include <vector>

#include "granny/GrannyPose.h"

// One posed mesh ready to draw, with where the hands were in that pose.
struct cDeformedArray {
  explicit cDeformedArray(size_t vertexCount) : count(vertexCount), vertices(vertexCount * 3) {}

  cGrannyHands hands;
  size_t count;
  std::vector<float> vertices;  // x, y, z of each vertex, zero when made
};
