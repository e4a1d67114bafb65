#pragma once

#include <cstddef>
#include <vector>

#include "renderer/3d/Vector3.h"

class Texture;

// One corner of a particle's quad: texture coordinates, colour, position relative to the
// camera's block.
struct ParticleVertex {
  float s, t;
  float r, g, b, a;
  float x, y, z;
};

// The quads of one effect, drawn with its texture bound once.
struct ParticleBatch {
  const Texture* texture;
  size_t first, count;  // vertices
};

// Every effect's quads of a frame, made without GL so that they can be looked at.
struct ParticleQuads {
  std::vector<ParticleVertex> vertices;
  std::vector<ParticleBatch> batches;
};

// The camera's right and up in world units for a quad 0.15 of the view across: the images of
// (0.15, 0, 0) and (0, 0.15, 0) of the eye's space under the inverse of the modelview matrix.
void CameraAxes(const float modelview[16], Vector3& right, Vector3& up);
