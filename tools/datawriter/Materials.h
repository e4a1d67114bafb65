#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "datawriter/Canvas.h"

// The surfaces and the light of the demo's screen art. Every surface is a function of the
// pixel; given a period (a power of two from 32 pixels, 0 for none) it repeats every period pixels
// across and down, so that the pieces of borders and strips tile without seams.
namespace datawriter::materials {

// Smooth value noise in 0..1 between lattice points `cell` pixels apart (a power of two).
float Noise(float x, float y, int cell, int period, uint32_t seed);
// Noise of several octaves from `cell` down to 4 pixels, 0..1 around 0.5.
float Fbm(float x, float y, int cell, int period, uint32_t seed);

// The brightness factor of a relief lit from the upper left: 1 on flat ground, above where the
// surface faces the light. slope is the rise of the surface per pixel inwards from the shape's
// outline (negative where it falls).
float Light(const ShapePixel& p, float slope);
// The slope of a rounded ridge `width` pixels wide, for a band whose depth counts from its
// nearer edge (a Rim); inside a plain shape, a bevel of width / 2 along its outline.
float Moulding(float depth, float width);
// The slope of a rounded body `radius` pixels deep at its outline: limbs, rivets, bottles.
float Dome(float depth, float radius);

// The light on a shape raised as a smooth rounded relief `radius` pixels deep at its outline,
// its heights blurred over `blur` pixels so that corners and seams round off: the brightness
// factor of every pixel of a width x height canvas, row by row.
template <class Shape>
std::vector<float> ReliefLight(const Shape& shape, int width, int height, float radius, int blur);

Rgb Stone(float x, float y, Rgb base, int period, uint32_t seed);
// Stone with the veins of marble.
Rgb Marble(float x, float y, Rgb base, int period, uint32_t seed);
Rgb Parchment(float x, float y, int period, uint32_t seed);
Rgb Leather(float x, float y, Rgb base, int period, uint32_t seed);
// Planks running across (or, when `vertical`, down) with their grain.
Rgb Wood(float x, float y, Rgb base, bool vertical, int period, uint32_t seed);
// Polished metal: brighter where the relief faces the light, with a band of shine.
Rgb Metal(const ShapePixel& p, Rgb base, float slope);

inline constexpr Rgb kGold{214, 168, 76};
inline constexpr Rgb kBronze{160, 112, 60};
inline constexpr Rgb kIron{120, 124, 132};
inline constexpr Rgb kInk{58, 36, 20};

// Averages a row-major field over 2 * r + 1 pixels along one axis.
void BoxBlur(std::vector<float>& field, int width, int height, int r, bool vertical);

template <class Shape>
std::vector<float> ReliefLight(const Shape& shape, int width, int height, float radius, int blur) {
  std::vector<float> heights(size_t(width) * size_t(height));
  constexpr int kBlock = 8;  // blocks far outside the shape stay flat without a look at each pixel
  for (int by = 0; by < height; by += kBlock)
    for (int bx = 0; bx < width; bx += kBlock) {
      if (shape(float(bx + kBlock / 2), float(by + kBlock / 2)) > 1.5f * kBlock) continue;
      for (int y = by; y < std::min(by + kBlock, height); ++y)
        for (int x = bx; x < std::min(bx + kBlock, width); ++x) {
          float depth = std::clamp(-shape(float(x) + 0.5f, float(y) + 0.5f), 0.f, radius);
          heights[size_t(y) * size_t(width) + size_t(x)] = std::sqrt(radius * radius - (radius - depth) * (radius - depth));
        }
    }
  for (int pass = 0; pass < 2; ++pass) {
    BoxBlur(heights, width, height, blur, false);
    BoxBlur(heights, width, height, blur, true);
  }
  std::vector<float> light(heights.size(), 1.f);
  auto at = [&](int x, int y) {
    return heights[size_t(std::clamp(y, 0, height - 1)) * size_t(width) + size_t(std::clamp(x, 0, width - 1))];
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float nx = (at(x - 1, y) - at(x + 1, y)) / 2, ny = (at(x, y - 1) - at(x, y + 1)) / 2;
      float slope = std::sqrt(nx * nx + ny * ny);
      if (slope > 0) nx /= slope, ny /= slope;
      light[size_t(y) * size_t(width) + size_t(x)] = Light(ShapePixel(float(x), float(y), 0, nx, ny), slope);
    }
  return light;
}

}  // namespace datawriter::materials
