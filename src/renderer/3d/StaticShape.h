#pragma once

#include "renderer/3d/Vector3.h"

#include <cstdint>

class SceneMaker;
class cStaticModel;

// A static model as the map blocks use it: placed at a position, drawn into the scene vertex
// buffer and tested against pick rays. The models of the static-model file are such shapes;
// a tile without one is not drawn and does not take part in walking or roofs.
class cStaticShape {
 public:
  virtual ~cStaticShape() = default;

  // Centre in model units (cells, and tenths of z units in height) and radius.
  virtual Sphere BoundingSphere() const = 0;
  // Adds the model's triangles at (x, y, z); z already in drawn units (game z x 0.1).
  virtual void Render(SceneMaker& scene, float x, float y, float z, uint8_t alpha) = 0;
  // The nearest face hit by the ray with the model at (x, y, z); z in game units here.
  virtual bool RayIntersect(const Vector3& origin, const Vector3& direction, float x, float y, float z,
                            float& distance) = 0;
  // The model of the static-model file behind the shape, with its flags, vertices, light,
  // effect and raster; null for a stand-in that has none.
  virtual cStaticModel* Model() { return nullptr; }
};

// The catalogue of shapes by tile id.
class cStaticShapeSource {
 public:
  virtual ~cStaticShapeSource() = default;
  // The shape of a static tile, or null when the tile has none.
  virtual cStaticShape* GetShape(int tileId) = 0;
};

// The loaded static models, or null while there are none (then every static is dropped).
extern cStaticShapeSource* pStaticShapes;
