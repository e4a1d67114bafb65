/*
 * Computes procedural surfaces and the shading of reliefs. Lattice gives fixed random values at
 * whole points, Noise blends them smoothly, Fbm sums several sizes of Noise, and the materials
 * turn the result into a brightness factor or a mix of colours. Separately, Moulding and Dome give
 * slopes that Light turns into brightness, which Metal builds on. The random table has a fixed
 * seed and is filled at start-up, so the same arguments give the same picture on each run.
 */
#include "datawriter/Materials.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace datawriter::materials {

namespace {

constexpr float kTau = 6.2831853f;

// A value per lattice point from a table of 256 random values, the point's coordinates mixed
// through a permutation: lattices repeat only after 256 cells.
struct LatticeTable {
  uint8_t permutation[256];
  float values[256];
  LatticeTable() {
    uint32_t state = 2463534242u;
    // A xorshift generator; its state must not start at 0, or it would stay there.
    auto next = [&state] { return state ^= state << 13, state ^= state >> 17, state ^= state << 5; };
    for (int i = 0; i < 256; ++i) permutation[i] = uint8_t(i), values[i] = float(next() & 0xFFFF) / 65535.f;
    // Shuffles by swapping, so each index from 0 to 255 still occurs exactly once.
    for (int i = 255; i > 0; --i) std::swap(permutation[i], permutation[next() % uint32_t(i + 1)]);
  }
};
const LatticeTable kLattice;

float Lattice(int x, int y, uint32_t seed) {
  const uint8_t* p = kLattice.permutation;
  // The unsigned sums and masks make negative coordinates wrap too: -1 becomes 255. A seed shifts
  // the rows by 37 each, so seeds 256 apart give the same lattice.
  return kLattice.values[p[(p[(uint32_t(y) + seed * 37u) & 255] + uint32_t(x)) & 255]];
}

// Eases from 0 to 1 with no slope at either end, which hides the lattice lines in the noise.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// The coarsest lattice a period allows, for broad stains and wear.
int LargeCell(int period) { return period == 0 || period >= 64 ? 64 : 32; }

// A wave that repeats with the period: k waves across and m down it.
float Wave(float x, float y, int period, float k, float m) {
  // Without a period the wave is 256 pixels long. It closes at the period's edge only while k and
  // m are whole numbers.
  float length = period > 0 ? float(period) : 256.f;
  return std::sin(kTau * (k * x + m * y) / length);
}

}  // namespace

float Noise(float x, float y, int cell, int period, uint32_t seed) {
  float scale = 1.f / float(cell), gx = x * scale, gy = y * scale;
  // The cast rounds towards zero, so negatives go one lower: -0.3 gives -1. An exact -2 gives -3,
  // but its fraction is then 1 and the value still comes from point -2.
  int x0 = int(gx) - (gx < 0), y0 = int(gy) - (gy < 0), x1 = x0 + 1, y1 = y0 + 1;
  // Kept before the wrap below, since the fractions need the unwrapped corner.
  float fx0 = float(x0), fy0 = float(y0);
  if (period > 0) {  // periods and cells are powers of two, so wrapping is a mask
    // With period 64 and cell 16 the mask is 3, so point 4 wraps to point 0. The cell must not be
    // larger than the period.
    int mask = period / cell - 1;
    x0 &= mask, y0 &= mask, x1 &= mask, y1 &= mask;
  }
  float fx = Smooth(gx - fx0), fy = Smooth(gy - fy0);
  float a = Lattice(x0, y0, seed), b = Lattice(x1, y0, seed), c = Lattice(x0, y1, seed), d = Lattice(x1, y1, seed);
  float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
  return top + (bottom - top) * fy;
}

float Fbm(float x, float y, int cell, int period, uint32_t seed) {
  float sum = 0, amplitude = 0.5f, total = 0;
  // From cell 32 this adds sizes 32, 16, 8 and 4, each weaker and with a seed of its own. A cell
  // below 4 would add none and leave 0 / 0.
  for (int c = cell; c >= 4; c /= 2, amplitude *= 0.55f, ++seed) {
    sum += amplitude * Noise(x, y, c, period, seed);
    total += amplitude;
  }
  return sum / total;
}

float Light(const ShapePixel& p, float slope) {
  constexpr float lx = -0.45f, ly = -0.6f, lz = 0.66f;  // from the upper left, towards the viewer
  if (slope == 0) return 1;
  float nx = slope * p.Gx(), ny = slope * p.Gy();
  // The relief's normal is (nx, ny, 1); dividing by lz scales flat ground to 1. With slope 1 and
  // gradient (0, -1) this is 1.26 / 1.414 / 0.66, about 1.35; with gradient (0, 1) it is about
  // 0.06, which the clamp lifts to 0.2.
  float lit = (nx * lx + ny * ly + lz) / std::sqrt(nx * nx + ny * ny + 1) / lz;
  return std::clamp(lit, 0.2f, 1.9f);
}

float Moulding(float depth, float width) {
  if (depth >= width / 2) return 0;
  // Steepest at the edge and level at the middle: for width 8 the slope is 1.8 at depth 0, about
  // 1.27 at 2 and 0 from 4 on.
  return 1.8f * std::cos(1.5708f * std::max(depth, 0.f) / (width / 2));
}

float Dome(float depth, float radius) {
  if (depth >= radius) return 0;
  float d = std::max(depth, 0.f);
  // The profile is a quarter circle: radius 5 at depth 2 has height 4 and slope 3 / 4. At the
  // outline the height would be 0, so the floor avoids a division by zero and the cap of 3 limits
  // the slope.
  float height = std::sqrt(std::max(radius * radius - (radius - d) * (radius - d), 0.01f));
  return std::min((radius - d) / height, 3.f);
}

void BoxBlur(std::vector<float>& field, int width, int height, int r, bool vertical) {
  int length = vertical ? height : width, lines = vertical ? width : height;
  size_t step = vertical ? size_t(width) : 1;
  std::vector<float> line(static_cast<size_t>(length));
  for (int l = 0; l < lines; ++l) {
    float* first = field.data() + (vertical ? size_t(l) : size_t(l) * size_t(width));
    // Works from a copy, because the results overwrite the field while later windows still need
    // the old values.
    for (int i = 0; i < length; ++i) line[size_t(i)] = first[size_t(i) * step];
    auto at = [&](int i) { return line[size_t(std::clamp(i, 0, length - 1))]; };
    float sum = 0;
    for (int k = -r; k <= r; ++k) sum += at(k);
    for (int i = 0; i < length; ++i) {  // a window sliding along the line
      first[size_t(i) * step] = sum / float(2 * r + 1);
      // Moves the window on after its average is stored, so the cost does not grow with r. Beyond
      // the ends the edge value is repeated.
      sum += at(i + r + 1) - at(i - r);
    }
  }
}

Rgb Stone(float x, float y, Rgb base, int period, uint32_t seed) {
  float mottle = Fbm(x, y, 32, period, seed);
  float grain = Noise(x, y, 2, period, seed + 7);
  return base * (0.78f + 0.4f * mottle + 0.1f * (grain - 0.5f));
}

Rgb Marble(float x, float y, Rgb base, int period, uint32_t seed) {
  // The veins follow the contours of the same noise that mottles the stone.
  float mottle = Fbm(x, y, LargeCell(period), period, seed + 3);
  float grain = Noise(x, y, 2, period, seed + 7);
  // Veins lie where the sine crosses 0; the wave bends them and, with whole wave counts, keeps
  // them tiling.
  float vein = std::fabs(std::sin(kTau * mottle * 1.5f + 0.5f * Wave(x, y, period, 1, 2)));
  Rgb stone = base * (0.82f + 0.36f * mottle + 0.1f * (grain - 0.5f));
  // The high power keeps veins thin: the darkening is 20% at vein 0 but under 4% at 0.1.
  return stone * (1 - 0.2f * std::pow(1 - vein, 16.f)) + Rgb{6, 6, 8} * (vein > 0.8f ? 1.f : 0.f);
}

Rgb Parchment(float x, float y, int period, uint32_t seed) {
  const Rgb light{236, 220, 178}, dark{196, 164, 112};
  float stains = Fbm(x, y, LargeCell(period), period, seed);
  float fibre = Noise(x * 0.5f, y * 2, 2, period, seed + 11);
  // Stains up to 0.35 stay fully light; 0.6 gives a mix of 0.4.
  Rgb color = Mix(light, dark, std::clamp((stains - 0.35f) * 1.6f, 0.f, 1.f));
  return color * (0.96f + 0.08f * fibre);
}

Rgb Leather(float x, float y, Rgb base, int period, uint32_t seed) {
  float pebble = Noise(x, y, 2, period, seed) * 0.6f + Noise(x, y, 4, period, seed + 1) * 0.4f;
  float wear = Fbm(x, y, LargeCell(period), period, seed + 9);
  float crease = std::fabs(wear - 0.5f);  // worn leather creases along the contours of its wear
  float k = 0.82f + 0.22f * pebble + 0.25f * (wear - 0.5f) - (crease < 0.012f ? 0.1f : 0.f);
  return base * k;
}

Rgb Wood(float x, float y, Rgb base, bool vertical, int period, uint32_t seed) {
  float along = vertical ? y : x, across = vertical ? x : y;
  constexpr int kPlank = 16;
  // Floor rather than a cast, so that planks go on evenly below 0: across -3 is plank -1 at 13
  // pixels in.
  int plank = int(std::floor(across / kPlank));
  float inPlank = across - float(plank * kPlank);
  // Looked up by plank number, so a whole plank shares one tint between 0.85 and 1.1.
  float tint = 0.85f + 0.25f * Lattice(plank, 0, seed);
  float warp = Fbm(along, across * 4, 16, period, seed + 2);  // the grain drawn out along the plank
  float grain = 0.5f + 0.5f * std::sin(inPlank * 0.9f + warp * 14 + Wave(along, 0, period, 2, 0));
  float k = tint * (0.8f + 0.25f * grain);
  if (inPlank < 1) k *= 0.45f;
  if (inPlank > kPlank - 1) k *= 0.75f;
  return base * k;
}

Rgb Metal(const ShapePixel& p, Rgb base, float slope) {
  float lit = Light(p, slope);
  Rgb color = base * lit;
  // Shine sets in above a brightness of 1.25 and is full at 1.65, so flat metal, at 1, has none.
  float shine = std::clamp((lit - 1.25f) * 2.5f, 0.f, 1.f);
  return Mix(color, Rgb{255, 246, 210}, shine * 0.7f);
}

}  // namespace datawriter::materials
