#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// A colour with channels 0..255 as reals, so that shading and mixing lose nothing before the
// picture is narrowed to the game's 15 bits.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }

// One pixel of a shape being filled: its centre, its signed distance to the shape's outline
// (negative inside) and the direction in which that distance grows (outwards), which is worked
// out only when a shader asks for it.
class ShapePixel {
 public:
  using Evaluate = float (*)(const void* shape, float x, float y);
  ShapePixel(float x, float y, float distance, const void* shape, Evaluate evaluate)
      : x(x), y(y), distance(distance), shape_(shape), evaluate_(evaluate) {}
  ShapePixel(float x, float y, float distance, float gx, float gy)
      : x(x), y(y), distance(distance), known_(true), gx_(gx), gy_(gy) {}

  float Depth() const { return -distance; }
  float Gx() const { return Gradient(), gx_; }
  float Gy() const { return Gradient(), gy_; }

  const float x, y, distance;

 private:
  void Gradient() const {
    if (known_) return;
    gx_ = evaluate_(shape_, x + 0.5f, y) - evaluate_(shape_, x - 0.5f, y);
    gy_ = evaluate_(shape_, x, y + 0.5f) - evaluate_(shape_, x, y - 0.5f);
    float length = std::sqrt(gx_ * gx_ + gy_ * gy_);
    if (length > 0) gx_ /= length, gy_ /= length;
    known_ = true;
  }

  const void* shape_ = nullptr;
  Evaluate evaluate_ = nullptr;
  mutable bool known_ = false;
  mutable float gx_ = 0, gy_ = 0;
};

// The part of a canvas that a drawing touches, to keep small shapes on large canvases quick.
struct CanvasRegion {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

// A picture being painted: colours with a coverage each. Shapes are signed-distance functions
// (float x, float y) -> distance, filled with a shader (const ShapePixel&) -> Rgb and smoothed
// over one pixel against what lies beneath. As a gump, a pixel less than half covered is
// transparent, like the game's own art, which has no partial transparency.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Lays colour over the pixel with the given coverage 0..1; outside the canvas nothing.
  void Blend(int x, int y, Rgb color, float coverage = 1);

  using Region = CanvasRegion;

  template <class Shape, class Shader>
  void Fill(const Shape& shape, const Shader& shader, Region region = Region());
  // Scales the colours under a shape, for shadows (below 1) and light (above 1).
  template <class Shape>
  void Darken(const Shape& shape, float factor);
  // Lays the painted pixels of another canvas over this one at (x, y).
  void Draw(const Canvas& other, int x, int y);

  // The part (x, y, w, h) as a canvas of its own.
  Canvas Crop(int x, int y, int w, int h) const;
  // Mirrored about the diagonal: rows become columns, an up arrow a left arrow.
  Canvas Transposed() const;
  // Mirrored left to right.
  Canvas Mirrored() const;
  // Narrowed to 1-5-5-5 with a 4 x 4 ordered dither; pixels under half covered are 0.
  Image16 ToGump() const;

 private:
  struct Pixel {
    Rgb color;
    float coverage = 0;
  };
  size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }
  // Calls visit (x, y, distance) for every pixel of the region the shape covers at least half.
  template <class Shape, class Visit>
  void ForEachCovered(const Shape& shape, Region region, const Visit& visit);

  int width_, height_;
  std::vector<Pixel> pixels_;
};

template <class Shape, class Visit>
void Canvas::ForEachCovered(const Shape& shape, Region region, const Visit& visit) {
  // Blocks of 8 x 8 pixels whose centre lies far outside the shape are skipped whole: a
  // distance changes by at most about a pixel per pixel.
  constexpr int kBlock = 8;
  int x0 = std::max(region.x0, 0), y0 = std::max(region.y0, 0);
  int x1 = std::min(region.x1, width_), y1 = std::min(region.y1, height_);
  for (int by = y0; by < y1; by += kBlock) {
    for (int bx = x0; bx < x1; bx += kBlock) {
      if (shape(float(bx + kBlock / 2), float(by + kBlock / 2)) > 1.5f * kBlock) continue;
      for (int y = by; y < std::min(by + kBlock, y1); ++y) {
        for (int x = bx; x < std::min(bx + kBlock, x1); ++x) {
          float d = shape(float(x) + 0.5f, float(y) + 0.5f);
          if (d < 0.5f) visit(x, y, d);
        }
      }
    }
  }
}

template <class Shape, class Shader>
void Canvas::Fill(const Shape& shape, const Shader& shader, Region region) {
  ShapePixel::Evaluate evaluate = [](const void* s, float px, float py) { return (*static_cast<const Shape*>(s))(px, py); };
  ForEachCovered(shape, region, [&](int x, int y, float d) {
    Blend(x, y, shader(ShapePixel(float(x) + 0.5f, float(y) + 0.5f, d, &shape, evaluate)), std::fmin(1.f, 0.5f - d));
  });
}

template <class Shape>
void Canvas::Darken(const Shape& shape, float factor) {
  ForEachCovered(shape, Region(), [&](int x, int y, float d) {
    Pixel& p = pixels_[Index(x, y)];
    p.color = p.color * (1 + (factor - 1) * std::fmin(1.f, 0.5f - d));
  });
}

}  // namespace datawriter
