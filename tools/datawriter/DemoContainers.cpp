// The open containers: a backpack, a bag and a wooden chest, each with a dark inside where
// its items lie (the areas of DemoGumpIds.h).

#include <cmath>

#include "datawriter/DemoArt.h"
#include "datawriter/DemoGumpIds.h"
#include "datawriter/Frames.h"
#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter::demoart {

namespace {

using namespace materials;
using namespace shapes;

// Painted first under a piece and one pixel larger, this colour stays visible as a thin outline
// once the piece covers the rest. Swapping the two fills would hide the piece.
constexpr Rgb kDark{18, 12, 8};
constexpr Rgb kLeather{128, 80, 42};
constexpr Rgb kLining{62, 40, 24};

// Stitches along the outline of a shape, `depth` pixels inside it.
template <class Shape>
void Stitches(Canvas& c, const Shape& shape, float depth) {
  // The seam is a band 1.2 wide, cut into dashes by x + y with a period of 6: thread below 3.5, a
  // dark gap above. At x + y = 10 the remainder of 110 is 2, so thread; at 12 it is 4, so a gap.
  c.Fill(Rim(Grow(shape, -depth), 1.2f), [](const ShapePixel& p) {
    return std::fmod(p.x + p.y + 100, 6.f) < 3.5f ? Rgb{210, 180, 120} : Rgb{60, 36, 20};
  });
}

template <class Shape>
void LeatherPiece(Canvas& c, const Shape& shape, Rgb color, float roundness, uint32_t seed) {
  c.Fill(Grow(shape, 1), [](const ShapePixel&) { return kDark; });
  // The dome is driven by the depth inside the edge, so `roundness` goes with the size of the
  // piece: 3 for a narrow strap, 30 for the body of the pack.
  c.Fill(shape, [=](const ShapePixel& p) {
    return Leather(p.x, p.y, color, 0, seed) * Light(p, Dome(p.Depth(), roundness));
  });
}

// An opening with a rolled rim and a lining shadowed below its upper edge.
template <class Shape>
void Opening(Canvas& c, const Shape& shape, float top) {
  // Painted 5 pixels beyond the shape; the lining then covers the middle and leaves only this
  // ring. The minus sign reverses the relief of the moulding.
  c.Fill(Grow(shape, 5), [](const ShapePixel& p) {
    return Leather(p.x, p.y, kLeather * 0.9f, 0, 301) * Light(p, -Moulding(p.Depth(), 5));
  });
  c.Fill(shape, [top](const ShapePixel& p) {
    // Runs from 0 at `top` to 1 from 30 pixels below it, so `top` must be the upper edge of the
    // shape. Halfway down (0.5) and 4 pixels from the edge, the lining keeps 0.725 * 0.85, about
    // 0.62 of its brightness.
    float below = std::clamp((p.y - top) / 30, 0.f, 1.f);
    return Leather(p.x * 0.5f, p.y * 0.5f, kLining, 0, 303) * (0.45f + 0.55f * below) *
           (0.7f + 0.3f * std::min(1.f, p.Depth() / 8));
  });
}

void Buckle(Canvas& c, float cx, float cy) {
  auto frame = Rim(Box(cx - 7, cy - 6, cx + 7, cy + 6, 2), 2.5f);
  c.Fill(Grow(frame, 1), [](const ShapePixel&) { return kDark; });
  c.Fill(frame, [](const ShapePixel& p) { return Metal(p, kGold * 0.9f, Moulding(p.Depth(), 2.5f)); });
  c.Fill(Capsule(cx, cy - 4, cx, cy + 4, 1, 1), [](const ShapePixel& p) { return Metal(p, kGold, Dome(p.Depth(), 1)); });
}

void BackpackGump(Gumps& gumps) {
  Canvas c(230, 204);
  // The shoulder straps, looping behind the top of the pack.
  for (float side : {-1.f, 1.f}) {
    // The two ellipses are centred at x 53 and 177. The box cuts them off at y 44, and the flap
    // and the body, painted later, cover what they overlap.
    auto loop = Intersect(Rim(Ellipse(115 + side * 62, 40, 30, 34), 7), Box(0, 0, 230, 44, 0));
    LeatherPiece(c, loop, kLeather * 0.7f, 3, 319);
  }
  // The flap reaches down to y 58 but the body starts at y 34, so the body hides its lower part.
  // Its stitches must therefore be drawn before the body too.
  auto flap = Box(50, 2, 180, 58, 22);
  LeatherPiece(c, flap, kLeather * 0.82f, 10, 311);
  Stitches(c, flap, 5);
  auto body = Box(14, 34, 216, 202, 40);
  LeatherPiece(c, body, kLeather, 30, 313);
  Stitches(c, body, 6);
  for (float x : {24.f, 196.f}) {
    LeatherPiece(c, Box(x, 64, x + 12, 196, 3), kLeather * 0.72f, 3, 315);
    Buckle(c, x + 6, 176);
  }
  const int* area = demo::kBackpackArea;
  // The area holds left, top, right and bottom. The opening is 6 pixels wider at the sides and 8
  // at the top and bottom, and its rim needs 5 more, all of which must fit on the canvas.
  Opening(c, Box(float(area[0] - 6), float(area[1] - 8), float(area[2] + 6), float(area[3] + 8), 16), float(area[1] - 8));
  // The flap's strap hangs over the rim with its buckle.
  LeatherPiece(c, Box(106, 40, 124, 70, 3), kLeather * 0.72f, 3, 317);
  Stitches(c, Box(106, 40, 124, 70, 3), 2.5f);
  Buckle(c, 115, 64);
  Add(gumps, demo::kBackpackGump, c);
}

void BagGump(Gumps& gumps) {
  Canvas c(170, 160);
  // A shape is just a function of x and y, so a lambda can bend the ellipse's edge, here by up to
  // about 5 pixels. The angle is multiplied by whole numbers (9 and 4) so that the outline closes
  // where atan2 jumps from pi to -pi.
  auto sack = [](float x, float y) {
    float angle = std::atan2(y - 82, x - 84);
    float wobble = 3 * std::sin(angle * 9) + 2 * std::sin(angle * 4 + 1);
    return Ellipse(84, 82, 80, 74)(x, y) - wobble;
  };
  c.Fill(Grow(sack, 1), [](const ShapePixel&) { return kDark; });
  c.Fill(sack, [](const ShapePixel& p) {
    float angle = std::atan2(p.y - 82, p.x - 84);
    // Brightness swings between 0.65 and 1.05 in 18 folds around the sack; whole multiples of the
    // angle again avoid a seam.
    float folds = 0.85f + 0.2f * std::sin(angle * 18 + 2 * std::sin(angle * 5));
    return Leather(p.x, p.y, Rgb{150, 112, 70}, 0, 321) * folds * Light(p, Dome(p.Depth(), 10));
  });
  const int* area = demo::kBagArea;
  auto mouth = Ellipse(float(area[0] + area[2]) / 2, float(area[1] + area[3]) / 2, float(area[2] - area[0]) / 2 + 8,
                       float(area[3] - area[1]) / 2 + 8);
  // The top of the oval is exactly area[1] - 8: an area from y 50 to 110 gives a centre of 80 and
  // a half-height of 38, so 42.
  Opening(c, mouth, float(area[1] - 8));
  // The drawstring around the mouth and its two ends.
  c.Fill(Rim(Grow(mouth, 7), 2), [](const ShapePixel& p) { return Rgb{200, 170, 110} * Light(p, Moulding(p.Depth(), 2)); });
  for (float end : {0.f, 1.f}) {
    float x = 140 + 10 * end, y = 128 + 12 * end;
    c.Fill(Capsule(136, 122, x, y, 1.2f, 1.2f), [](const ShapePixel& p) { return Rgb{200, 170, 110} * Light(p, Dome(p.Depth(), 1.2f)); });
    c.Fill(Circle(x, y, 2.4f), [](const ShapePixel& p) { return Rgb{180, 150, 96} * Light(p, Dome(p.Depth(), 2.4f)); });
  }
  Add(gumps, demo::kBagGump, c);
}

void ChestGump(Gumps& gumps) {
  Canvas c(180, 196);
  const Rgb oak{120, 76, 40};
  auto iron = [](const ShapePixel& p) { return Metal(p, kIron, Moulding(p.Depth(), 5)); };
  // The lid stands open behind the chest, its inside towards the viewer.
  auto lid = Box(8, 2, 172, 96, 6);
  c.Fill(Grow(lid, 1), [](const ShapePixel&) { return kDark; });
  c.Fill(lid, [oak](const ShapePixel& p) { return Wood(p.x, p.y, oak * 0.75f, false, 0, 331) * Light(p, Moulding(p.Depth(), 6)); });
  // Overlaps the lid by 6 rows (90 to 96) and is painted after it, so no gap shows between them.
  auto box = Box(4, 90, 176, 194, 4);
  c.Fill(Grow(box, 1), [](const ShapePixel&) { return kDark; });
  c.Fill(box, [oak](const ShapePixel& p) { return Wood(p.x, p.y, oak, false, 0, 333) * Light(p, Moulding(p.Depth(), 8)); });
  for (float x : {24.f, 146.f}) {
    // The bands follow the wood, the lid's first, so the front's band lies on top where they
    // overlap. Of the three studs, two sit on the lid and one on the front.
    c.Fill(Box(x, 2, x + 10, 96, 1), iron);
    c.Fill(Box(x, 90, x + 10, 194, 1), iron);
    for (float y : {10.f, 80.f, 184.f}) frames::Stud(c, x + 5, y, 2.2f, kIron * 1.2f);
  }
  const int* area = demo::kWoodenChestArea;
  // Painted after the bands, so the inside covers them wherever they cross it.
  c.Fill(Box(float(area[0] - 4), float(area[1] - 6), float(area[2] + 4), float(area[3] + 4), 2), [&](const ShapePixel& p) {
    float below = std::clamp((p.y - float(area[1] - 6)) / 26, 0.f, 1.f);
    return Wood(p.x, p.y, Rgb{70, 44, 26}, false, 0, 335) * (0.4f + 0.6f * below) * (0.7f + 0.3f * std::min(1.f, p.Depth() / 6));
  });
  auto lock = Box(80, 180, 100, 195, 2);
  c.Fill(Grow(lock, 1), [](const ShapePixel&) { return kDark; });
  c.Fill(lock, [](const ShapePixel& p) { return Metal(p, kGold * 0.85f, Moulding(p.Depth(), 4)); });
  c.Fill(Union(Circle(90, 186, 2), Box(89, 186, 91, 191, 0)), [](const ShapePixel&) { return kDark; });
  Add(gumps, demo::kWoodenChestGump, c);
}

}  // namespace

void AddContainers(Gumps& gumps) {
  BackpackGump(gumps);
  BagGump(gumps);
  ChestGump(gumps);
}

}  // namespace datawriter::demoart
