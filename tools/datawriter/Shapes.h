#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// Signed-distance shapes for the Canvas: each a function (x, y) -> distance to its outline in
// pixels, negative inside. They combine with Union, Intersect and Subtract.
namespace datawriter::shapes {

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// The rectangle from (x0, y0) to (x1, y1) with corners rounded by radius.
inline auto Box(float x0, float y0, float x1, float y1, float radius = 0) {
  return [=](float x, float y) {
    float qx = std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius);
    float qy = std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius);
    return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
  };
}

inline auto Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float px = (x - cx) / rx, py = (y - cy) / ry;
    float k0 = Length(px, py), k1 = Length(px / rx, py / ry);
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
  };
}

inline auto Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

// A stroke from a to b whose radius goes from ra to rb: limbs, blades, straps.
inline auto Capsule(float ax, float ay, float bx, float by, float ra, float rb) {
  return [=](float x, float y) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return Length(x - ax - t * dx, y - ay - t * dy) - (ra + (rb - ra) * t);
  };
}

// A closed polygon, its corners in order.
inline auto Polygon(std::vector<std::pair<float, float>> points) {
  return [points = std::move(points)](float x, float y) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      auto [ax, ay] = points[j];
      auto [bx, by] = points[i];
      float dx = bx - ax, dy = by - ay;
      float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
      best = std::min(best, Length(x - ax - t * dx, y - ay - t * dy));
      if ((ay > y) != (by > y) && x < ax + (y - ay) * dx / dy) inside = !inside;
    }
    return inside ? -best : best;
  };
}

template <class A, class B>
auto Union(A a, B b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
template <class A, class B, class... More>
auto Union(A a, B b, More... more) {
  return Union(Union(a, b), more...);
}
// A union whose seams are rounded over about k pixels, as where a limb meets the body.
template <class A, class B>
auto SmoothUnion(A a, B b, float k) {
  return [=](float x, float y) {
    float da = a(x, y), db = b(x, y);
    float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.f, 1.f);
    return db + (da - db) * h - k * h * (1 - h);
  };
}
template <class A, class B>
auto Intersect(A a, B b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
template <class A, class B>
auto Subtract(A a, B b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// The shape grown by r pixels (shrunk for a negative r).
template <class A>
auto Grow(A a, float r) {
  return [=](float x, float y) { return a(x, y) - r; };
}
// The band of the given width along the inside of the outline.
template <class A>
auto Rim(A a, float width) {
  return [=](float x, float y) { return std::max(a(x, y), -a(x, y) - width); };
}
template <class A>
auto Moved(A a, float dx, float dy) {
  return [=](float x, float y) { return a(x - dx, y - dy); };
}
// Mirrored about the vertical line x = axis.
template <class A>
auto Mirrored(A a, float axis) {
  return [=](float x, float y) { return a(2 * axis - x, y); };
}

// A shape evaluated once at every pixel centre of a width x height canvas and read back by
// bilinear interpolation: for shapes that are costly and drawn several times. Far from the
// shape (more than a dozen pixels) it only tells that the point is outside. Copies share the
// samples.
class Sampled {
 public:
  template <class Shape>
  Sampled(const Shape& shape, int width, int height);
  float operator()(float x, float y) const;

 private:
  static constexpr float kFar = 64;
  int width_, height_;
  std::shared_ptr<std::vector<float>> samples_;
};

template <class Shape>
Sampled::Sampled(const Shape& shape, int width, int height)
    : width_(width), height_(height), samples_(std::make_shared<std::vector<float>>(size_t(width) * size_t(height), kFar)) {
  constexpr int kBlock = 8;
  std::vector<float>& d = *samples_;
  for (int by = 0; by < height; by += kBlock)
    for (int bx = 0; bx < width; bx += kBlock) {
      if (shape(float(bx + kBlock / 2), float(by + kBlock / 2)) > 1.5f * kBlock) continue;
      for (int y = by; y < std::min(by + kBlock, height); ++y)
        for (int x = bx; x < std::min(bx + kBlock, width); ++x)
          d[size_t(y) * size_t(width) + size_t(x)] = shape(float(x) + 0.5f, float(y) + 0.5f);
    }
}

inline float Sampled::operator()(float x, float y) const {
  float gx = std::clamp(x - 0.5f, 0.f, float(width_ - 1)), gy = std::clamp(y - 0.5f, 0.f, float(height_ - 1));
  int x0 = std::min(int(gx), width_ - 2 < 0 ? 0 : width_ - 2), y0 = std::min(int(gy), height_ - 2 < 0 ? 0 : height_ - 2);
  int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  float fx = gx - float(x0), fy = gy - float(y0);
  const std::vector<float>& d = *samples_;
  auto at = [&](int px, int py) { return d[size_t(py) * size_t(width_) + size_t(px)]; };
  float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
  float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
  float inside = top + (bottom - top) * fy;
  // Outside the canvas the distance grows on as if the shape went no further.
  return inside + std::max(0.f, std::fabs(x - 0.5f - gx) + std::fabs(y - 0.5f - gy));
}

}  // namespace datawriter::shapes
