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

// ambient + diffuse x max(0, normal . sun) per channel, truncated and held at 255.
inline SceneLighting::Colour SunColour(const SceneLighting& lighting, const Vector3& normal) {
  float intensity = Dot(normal, lighting.sun);
  if (intensity < 0) intensity = 0;
  auto channel = [intensity](uint8_t ambient, uint8_t diffuse) {
    int value = ambient + int(diffuse * intensity);
    return uint8_t(value > 255 ? 255 : value);
  };
  return {channel(lighting.ambient.r, lighting.diffuse.r), channel(lighting.ambient.g, lighting.diffuse.g),
          channel(lighting.ambient.b, lighting.diffuse.b)};
}
