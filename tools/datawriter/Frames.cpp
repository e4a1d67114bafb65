/*
 * Paints the borders, sheets and buttons of the gumps as layers of distance shapes on a canvas.
 * Rim and Grow cut an outline into nested bands, and a colour function shades each pixel by its
 * depth and by the direction of its edge. Later fills cover earlier ones, so the order of calls
 * decides what is seen. Light comes from the upper left, and raised and sunken parts differ in
 * which edges they brighten.
 */
#include "datawriter/Frames.h"

#include <algorithm>

#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter::frames {

using namespace materials;
using namespace shapes;

namespace {

constexpr Rgb kOutline{20, 15, 10};
constexpr Rgb kSlate{56, 60, 72};
constexpr Rgb kRidgeStone{118, 122, 132};

auto Outer(Rect r, float radius) { return Box(r.x0, r.y0, r.x1, r.y1, radius); }

// Towards the light, in the plane: how much an edge whose outward direction is (gx, gy) faces it.
float FacingLight(const ShapePixel& p) { return std::clamp(-0.6f * p.Gx() - 0.8f * p.Gy(), 0.f, 1.f); }

}  // namespace

// The field reaches under the last shadow pixels of the frame, so corner radius and shadow width
// must be the same here as in GildedFrame, or a gap or overlap appears.
void GildedPanel(Canvas& canvas, Rect r, int frame, int period, uint32_t seed) {
  GildedFrame(canvas, r, frame, period, seed);
  float shadow = frame >= 12 ? 3.f : 0.f;
  auto inner = Grow(Outer(r, frame >= 12 ? 5.f : 3.f), shadow - float(frame));
  canvas.Fill(inner, [=](const ShapePixel& p) {
    // Brightness rises from one half at the frame to full at a depth of 3; thin frames have no
    // such shade.
    float occlusion = shadow > 0 ? 0.5f + 0.5f * std::min(1.f, p.Depth() / shadow) : 1.f;
    return Marble(p.x, p.y, kSlate, period, seed) * occlusion;
  });
}

void GildedFrame(Canvas& canvas, Rect r, int frame, int period, uint32_t seed) {
  float gold = std::max(2.f, std::round(float(frame) * 0.3f));
  float shadow = frame >= 12 ? 3.f : 0.f;
  // What is left after the outline, the gold, the dark line and the shadow. A frame of 16 gives
  // gold 5 and shadow 3, so the ridge is 16 - 2 - 5 - 3 = 6. A frame of 4 leaves none.
  float ridge = float(frame) - 2 - gold - shadow;
  auto outer = Outer(r, frame >= 12 ? 5.f : 3.f);
  canvas.Fill(Rim(outer, 1), [](const ShapePixel&) { return kOutline; });
  canvas.Fill(Rim(Grow(outer, -1), gold), [gold](const ShapePixel& p) {
    return Metal(p, kGold, Moulding(p.Depth(), gold));
  });
  canvas.Fill(Rim(Grow(outer, -1 - gold), 1), [](const ShapePixel&) { return Rgb{40, 30, 18}; });
  canvas.Fill(Rim(Grow(outer, -2 - gold), ridge), [=](const ShapePixel& p) {
    return Marble(p.x, p.y, kRidgeStone, period, seed + 1) * Light(p, Moulding(p.Depth(), ridge));
  });
}

// Centres each stud in the frame's width, so it must be drawn after the frame. With a frame of 16
// the centre lies 8 from both edges and the radius is 5.76.
void CornerStuds(Canvas& canvas, Rect r, int frame) {
  float h = float(frame) / 2, radius = float(frame) * 0.36f;
  for (float x : {r.x0 + h, r.x1 - h})
    for (float y : {r.y0 + h, r.y1 - h}) {
      Stud(canvas, x, y, radius, kGold);
      canvas.Fill(Circle(x, y, radius * 0.45f), [](const ShapePixel& p) {
        return Metal(p, Rgb{170, 24, 30}, Dome(p.Depth(), 3));
      });
    }
}

void ParchmentSheet(Canvas& canvas, Rect r, int frame, int period, uint32_t seed) {
  auto ragged = [=](float x, float y) {
    float d = Box(r.x0, r.y0, r.x1, r.y1, 3)(x, y);
    // Noise is added only near the edge, which leaves the inside whole.
    return d < -2 ? d : d + 1.6f * Noise(x, y, 4, period, seed + 21);  // only the edge is torn
  };
  auto clean = Box(r.x0, r.y0, r.x1, r.y1, 3);
  float f = float(frame);
  canvas.Fill(ragged, [=](const ShapePixel& p) {
    // Measured from the straight edge, not the torn one, so the inked lines stay straight.
    float depth = -clean(p.x, p.y);
    // The browning fades to nothing at 0.7 of the frame: with a frame of 10 it ends at depth 7,
    // and the two lines lie at 5.8 and 8.3.
    float burn = std::pow(std::max(0.f, 1 - depth / (f * 0.7f)), 2.f);
    Rgb paper = Parchment(p.x, p.y, period, seed) * (1 - 0.55f * burn);
    float rule = f * 0.58f;
    bool inked = std::fabs(depth - rule) < 0.6f || std::fabs(depth - rule - 2.5f) < 0.35f;
    return inked ? Mix(paper, kInk, 0.8f) : paper;
  });
}

void Inset(Canvas& canvas, Rect r, Rgb field, int period, uint32_t seed) {
  canvas.Fill(Outer(r, 2), [=](const ShapePixel& p) {
    // The edges towards the light are dark and the far ones bright, the reverse of a raised part,
    // which makes the field look sunken.
    if (p.Depth() < 1) return Mix(Rgb{200, 180, 140}, Rgb{12, 10, 8}, FacingLight(p));
    float shadow = std::exp(-(p.Depth() - 1) / 2.5f) * (0.35f + 0.65f * FacingLight(p));
    return Stone(p.x, p.y, field, period, seed) * (1 - 0.6f * shadow);
  });
}

void MetalFrame(Canvas& canvas, Rect r, int thickness, Rgb metal, bool sunk, float radius) {
  auto outer = Outer(r, radius);
  float t = float(thickness);
  canvas.Fill(Rim(outer, 1), [](const ShapePixel&) { return kOutline; });
  canvas.Fill(Rim(Grow(outer, -1), t - 1), [=](const ShapePixel& p) {
    // Turning the slope's sign swaps the lit and the shaded side.
    return Metal(p, metal, (sunk ? -1 : 1) * Moulding(p.Depth(), t - 1));
  });
}

void ButtonFrame(Canvas& canvas, Rect r, int thickness, ButtonState state) {
  float radius = 4;
  switch (state) {
    case ButtonState::kNormal:
      MetalFrame(canvas, r, thickness, kBronze, false, radius);
      break;
    case ButtonState::kOver:
      MetalFrame(canvas, r, thickness, kGold * 1.12f, false, radius);
      // This line lies just inside the metal, over the plate, so the plate has to be painted
      // first.
      canvas.Fill(Rim(Grow(Outer(r, radius), -float(thickness)), 1), [](const ShapePixel&) {
        return Rgb{255, 226, 140};
      });
      break;
    case ButtonState::kPressed:
      MetalFrame(canvas, r, thickness, kBronze * 0.78f, true, radius);
      canvas.Fill(Rim(Grow(Outer(r, radius), -float(thickness)), 1), [](const ShapePixel& p) {
        return Mix(Rgb{90, 60, 30}, Rgb{12, 8, 4}, FacingLight(p));
      });
      break;
  }
}

// Covers the whole rectangle, frame area included. The rectangle must have a height, as t divides
// by it.
void ButtonPlate(Canvas& canvas, Rect r) {
  canvas.Fill(Outer(r, 4), [r](const ShapePixel& p) {
    float t = (p.y - r.y0) / (r.y1 - r.y0);
    return Stone(p.x, p.y, Mix(Rgb{84, 88, 104}, Rgb{38, 40, 52}, t), 0, 77);
  });
}

void Stud(Canvas& canvas, float cx, float cy, float radius, Rgb metal) {
  // The shadow is shifted away from the light and drawn first, so only a sliver shows.
  canvas.Fill(Circle(cx + 0.6f, cy + 0.8f, radius), [](const ShapePixel&) { return Rgb{14, 10, 6}; });
  canvas.Fill(Circle(cx, cy, radius), [=](const ShapePixel& p) { return Metal(p, metal, Dome(p.Depth(), radius)); });
}

}  // namespace datawriter::frames
