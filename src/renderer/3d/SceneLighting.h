#pragma once

#include "renderer/3d/Vector3.h"

#include <cstdint>

// The sun as the renderer keeps it: terrain, statics and items are lit on the CPU from these.
struct SceneLighting {
  struct Colour {
    uint8_t r, g, b;
  };
  Vector3 sun{0.1f, 0.2f, 0.6f};  // not normalised until the sun first moves
  Colour ambient{80, 90, 90};
  Colour diffuse{144, 144, 164};
};

extern SceneLighting pSceneLighting;

// ambient + factor x diffuse x max(0, normal . sun) per channel, truncated and held at 255; the
// ambient colour alone without a sun. Normals of a model file may be of any length or not
// numbers: the colour stays defined.
SceneLighting::Colour SunColour(SceneLighting::Colour ambient, SceneLighting::Colour diffuse, const Vector3* sun,
                                const Vector3& normal, float factor = 1);

// The same with the renderer's sun and colours.
inline SceneLighting::Colour SunColour(const SceneLighting& lighting, const Vector3& normal) {
  return SunColour(lighting.ambient, lighting.diffuse, &lighting.sun, normal);
}
