// The paperdoll's figures: the male and the female body and the worn items drawn on them, all
// in the figures' frame of 200 x 250. The paperdoll tints a gump with a hue by the green of
// each pixel, so every colour here keeps its brightness in its green.

#include <cmath>
#include <functional>

#include "datawriter/DemoArt.h"
#include "datawriter/DemoGumpIds.h"
#include "datawriter/Icons.h"
#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter::demoart {

namespace {

using namespace materials;
using namespace shapes;

constexpr int kWidth = 200, kHeight = 250;
constexpr float kMid = 100;

using Shape = std::function<float(float, float)>;

// The figure of one sex as shapes: the parts of the viewer's left side (the other side mirrors
// them) and the limbs and the trunk they make, joined with rounded seams.
struct Figure {
  bool female;
  Shape head, neck, torso, pelvis, upperArm, foreArm, hand, thigh, shin, foot;
  Shape arm, leg, trunk;

  explicit Figure(bool female) : female(female) {
    float s = female ? 0.9f : 1.f;  // the female figure is a little slighter
    head = Ellipse(kMid, 34, 14.5f, 18.5f);
    neck = Capsule(kMid, 46, kMid, 62, 6.5f * s, 7.5f * s);
    if (female) {
      torso = Grow(Polygon({{90, 60}, {110, 60}, {119, 66}, {120, 80}, {116, 98}, {111, 118}, {113, 132}, {119, 142},
                            {81, 142}, {87, 132}, {89, 118}, {84, 98}, {80, 80}, {81, 66}}),
                   5);
      pelvis = Ellipse(kMid, 146, 26, 15);
    } else {
      torso = Grow(Polygon({{88, 58}, {112, 58}, {124, 64}, {125, 80}, {121, 100}, {116, 120}, {116, 142}, {84, 142},
                            {84, 120}, {79, 100}, {75, 80}, {76, 64}}),
                   5);
      pelvis = Ellipse(kMid, 144, 22, 13);
    }
    float shoulder = female ? 78 : 73;
    upperArm = SmoothUnion(Circle(shoulder + 2, 71, 9 * s), Capsule(shoulder, 72, shoulder - 12, 116, 8 * s, 6.5f * s), 3);
    foreArm = Capsule(shoulder - 12, 116, shoulder - 17, 158, 6.5f * s, 4.8f * s);
    hand = Ellipse(shoulder - 18, 168, 5.5f * s, 9);
    float hip = female ? 88 : 89;
    thigh = Capsule(hip, 146, hip - 1, 192, 13 * s, 8.5f * s);
    shin = SmoothUnion(Capsule(hip - 1, 192, hip - 0.5f, 214, 8.5f * s, 7.5f * s),
                       Capsule(hip - 0.5f, 214, hip - 1, 232, 7.5f * s, 4.5f * s), 4);
    foot = Ellipse(hip - 3, 238, 8, 5);
    arm = SmoothUnion(SmoothUnion(upperArm, foreArm, 3), hand, 2);
    leg = SmoothUnion(SmoothUnion(thigh, shin, 3), foot, 2);
    trunk = SmoothUnion(SmoothUnion(neck, torso, 5), pelvis, 6);
  }
  float HandX() const { return female ? 60 : 55; }
};

// Both sides of a part.
Shape Pair(const Shape& left) { return Union(left, Mirrored(left, kMid)); }

// A colour whose green, by which a hue tints it, follows the shade 0..1.
Rgb Shaded(Rgb tint, float shade) { return tint * std::clamp(shade, 0.08f, 1.15f); }

// Fills a part of a figure lit as a rounded body, with a dark outline `outline` pixels wide.
void Part(Canvas& c, const Shape& costly, Rgb tint, float roundness, float outline = 1) {
  Sampled shape(costly, kWidth, kHeight);
  if (outline > 0) c.Fill(Grow(shape, outline), [tint](const ShapePixel&) { return tint * 0.3f; });
  std::vector<float> light = ReliefLight(shape, kWidth, kHeight, roundness, 2);
  c.Fill(shape, [&](const ShapePixel& p) { return Shaded(tint, 0.95f * light[size_t(p.y) * kWidth + size_t(p.x)]); });
}

constexpr Rgb kSkin{240, 212, 178};

void Face(Canvas& c) {
  auto ink = [](float k) { return [k](const ShapePixel&) { return kSkin * k; }; };
  for (float side : {-1.f, 1.f}) {
    c.Fill(Ellipse(kMid + side * 5.5f, 32, 2.6f, 1.6f), [](const ShapePixel&) { return Rgb{236, 236, 230}; });
    c.Fill(Circle(kMid + side * 5.3f, 32, 1.2f), ink(0.15f));
    c.Fill(Capsule(kMid + side * 3, 28, kMid + side * 8.5f, 28.5f, 0.8f, 0.6f), ink(0.3f));
    c.Fill(Ellipse(kMid + side * 14.5f, 35, 2.5f, 4.5f), [](const ShapePixel& p) { return Shaded(kSkin, 0.7f * Light(p, Dome(p.Depth(), 2))); });
  }
  c.Fill(Capsule(kMid + 0.5f, 33, kMid + 1.5f, 40, 1, 1.5f), ink(0.62f));
  c.Fill(Capsule(kMid - 4, 45, kMid + 4, 45, 0.9f, 0.9f), ink(0.45f));
}

Canvas Body(const Figure& f) {
  Canvas c(kWidth, kHeight);
  // One outline around the whole figure; each limb is lit as the rounded body it is.
  c.Fill(Grow(Union(SmoothUnion(f.trunk, Pair(f.leg), 5), Pair(f.arm)), 1), [](const ShapePixel&) { return kSkin * 0.3f; });
  Part(c, Pair(f.leg), kSkin, 9, 0);
  Part(c, SmoothUnion(f.trunk, Intersect(Pair(f.leg), Box(0, 0, kWidth, 150, 0)), 5), kSkin, 16, 0);
  Part(c, Pair(f.arm), kSkin, 7, 0);
  Part(c, f.head, kSkin, 14);
  Face(c);
  auto crease = [&c](float x0, float y0, float x1, float y1, float k) { c.Darken(Capsule(x0, y0, x1, y1, 0.9f, 0.9f), k); };
  crease(kMid, 140, kMid, 141.5f, 0.75f);  // the navel
  for (float side : {-1.f, 1.f}) {
    crease(kMid + side * 3, 64, kMid + side * 14, 67, 0.88f);  // collarbones
    float knee = kMid + side * 12;
    crease(knee - 3, 196, knee + 3, 196, 0.9f);
  }
  // Underclothes in a darker shade of the same hue.
  const Rgb cloth = kSkin * 0.5f;
  auto crotch = Polygon({{kMid, 157}, {kMid - 9, 166}, {kMid + 9, 166}});
  auto legHoles = Pair(Polygon({{60, 160}, {kMid - 4, 166}, {kMid - 4, 170}, {60, 170}}));
  Part(c, Subtract(Subtract(Intersect(Grow(SmoothUnion(f.pelvis, Pair(f.thigh), 5), 1), Box(60, 136, 140, 170, 0)), crotch), legHoles),
       cloth, 6, 0);
  if (f.female) {
    for (float side : {-1.f, 1.f}) c.Darken(Ellipse(kMid + side * 9, 95, 9, 4), 0.9f);
    auto top = Union(Pair(Ellipse(kMid - 9, 89, 9.5f, 7.5f)), Capsule(82, 92, 118, 92, 2.5f, 2.5f));
    Part(c, Intersect(Grow(f.torso, 1), top), cloth, 5, 0);
  } else {
    for (float side : {-1.f, 1.f}) {
      crease(kMid + side * 2, 94, kMid + side * 16, 92, 0.86f);  // the chest
      crease(kMid + side * 4, 112, kMid + side * 10, 111, 0.92f);
    }
    crease(kMid, 98, kMid, 128, 0.93f);
  }
  return c;
}

// Cloth: folds as soft vertical bands and a rounded lit body.
void Cloth(Canvas& c, const Shape& costly, Rgb tint, float roundness, uint32_t seed) {
  Sampled shape(costly, kWidth, kHeight);
  c.Fill(Grow(shape, 1), [tint](const ShapePixel&) { return tint * 0.25f; });
  c.Fill(shape, [=](const ShapePixel& p) {
    float folds = 0.9f + 0.18f * Fbm(p.x * 2, p.y * 0.35f, 16, 0, seed);
    return Shaded(tint, 0.92f * folds * Light(p, Dome(p.Depth(), roundness)));
  });
}

Canvas Shirt(const Figure& f) {
  Canvas c(kWidth, kHeight);
  const Rgb linen{236, 230, 212};
  auto neckline = Polygon({{kMid - 10, 56}, {kMid + 10, 56}, {kMid, 80}});
  Shape body = Intersect(Subtract(Grow(f.torso, 2), neckline), Box(0, 0, kWidth, 150, 0));
  Cloth(c, body, linen, 20, 401);
  Cloth(c, Pair(Intersect(Grow(SmoothUnion(f.upperArm, f.foreArm, 3), 2), Box(0, 0, kWidth, 152, 0))), linen, 9, 403);
  for (float side : {-1.f, 1.f}) {
    float x = side < 0 ? f.HandX() + 4 : 2 * kMid - f.HandX() - 4;
    c.Fill(Capsule(x - 6, 150, x + 6, 151, 1.2f, 1.2f), [linen](const ShapePixel&) { return linen * 0.45f; });
  }
  // The collar along the neckline.
  c.Fill(Intersect(Subtract(Grow(neckline, 3), neckline), body), [linen](const ShapePixel& p) {
    return Shaded(linen, 0.85f * Light(p, -Moulding(p.Depth(), 3)));
  });
  return c;
}

Canvas Pants(const Figure& f) {
  Canvas c(kWidth, kHeight);
  const Rgb khaki{192, 180, 140};
  Shape legs = SmoothUnion(Grow(f.pelvis, 2), Pair(Intersect(Grow(SmoothUnion(f.thigh, f.shin, 3), 2.5f), Box(0, 0, kWidth, 230, 0))), 5);
  Cloth(c, Intersect(legs, Box(0, 132, kWidth, kHeight, 0)), khaki, 12, 411);
  c.Darken(Capsule(kMid, 150, kMid, 168, 0.8f, 0.5f), 0.6f);
  // A belt with a buckle.
  auto belt = Intersect(Grow(Union(f.torso, f.pelvis), 2.5f), Box(0, 132, kWidth, 139, 0));
  c.Fill(belt, [](const ShapePixel& p) { return Shaded(Rgb{140, 100, 64}, 0.8f * Light(p, Moulding(p.Depth(), 3))); });
  c.Fill(Rim(Box(kMid - 5, 131, kMid + 5, 140, 1), 2), [](const ShapePixel& p) { return Metal(p, kGold, Moulding(p.Depth(), 2)); });
  return c;
}

Canvas Hat() {
  Canvas c(kWidth, kHeight);
  const Rgb felt{164, 156, 116};
  auto crown = Intersect(Ellipse(kMid, 20, 15.5f, 15), Box(0, 0, kWidth, 22, 0));
  auto brim = Ellipse(kMid, 21, 27, 6);
  Cloth(c, brim, felt, 4, 421);
  Cloth(c, crown, felt, 10, 423);
  c.Fill(Intersect(Grow(crown, 0.5f), Box(0, 15, kWidth, 20, 0)), [](const ShapePixel& p) {
    return Shaded(Rgb{120, 100, 70}, 0.7f * Light(p, Moulding(p.Depth(), 3)));
  });
  c.Fill(Capsule(kMid + 8, 17, kMid + 24, 2, 1.5f, 0.4f), [](const ShapePixel& p) {
    return Shaded(Rgb{230, 226, 210}, Light(p, Dome(p.Depth(), 1.5f)));
  });
  return c;
}

// Hair: strands as fine vertical waves, darker towards the outline.
void Hair(Canvas& c, const Shape& costly, uint32_t seed) {
  Sampled shape(costly, kWidth, kHeight);
  const Rgb hair{188, 170, 132};
  c.Fill(Grow(shape, 0.8f), [hair](const ShapePixel&) { return hair * 0.25f; });
  c.Fill(shape, [=](const ShapePixel& p) {
    float strands = 0.82f + 0.22f * std::sin(p.x * 1.7f + 3 * Noise(p.x, p.y * 0.2f, 4, 0, seed));
    return Shaded(hair, 0.9f * strands * Light(p, Dome(p.Depth(), 6)));
  });
}

Shape FaceCut() { return Ellipse(kMid, 38, 13, 17.5f); }

Canvas HairStyle(int style) {
  Canvas c(kWidth, kHeight);
  auto cap = Subtract(Ellipse(kMid, 31, 16.5f, 20), Union(FaceCut(), Box(0, 37, kWidth, kHeight, 0)));
  switch (style) {
    case 0:  // short
      Hair(c, cap, 431);
      break;
    case 1:  // long, to the shoulders
      Hair(c, Subtract(Union(cap, Box(kMid - 18, 28, kMid + 18, 84, 8)), Union(FaceCut(), Box(kMid - 8, 48, kMid + 8, 90, 3))), 433);
      break;
    case 2:  // a ponytail hanging behind the right shoulder
      Hair(c, Union(cap, Capsule(kMid + 14, 30, kMid + 19, 74, 5, 3)), 435);
      break;
    default:  // mohawk: a crest over the middle of the head
      Hair(c, Intersect(Ellipse(kMid, 29, 5, 24), Box(0, 0, kWidth, 30, 0)), 437);
      break;
  }
  return c;
}

Canvas Beard(bool goatee) {
  Canvas c(kWidth, kHeight);
  // Along the jaw, with the mouth left free.
  auto chin = Subtract(Ellipse(kMid, 43, goatee ? 5 : 13.5f, goatee ? 9.5f : 10), Ellipse(kMid, 45, 4.2f, 1.7f));
  Hair(c, Intersect(chin, Box(0, goatee ? 42 : 38, kWidth, 60, 0)), goatee ? 441 : 443);
  return c;
}

Canvas Sword(const Figure& f) {
  Canvas c(kWidth, kHeight);
  float x = f.HandX();
  icons::Sword(c, x + 5, 156, x - 22, 246, 2.4f);
  // The fingers close over the grip.
  c.Fill(Ellipse(x, 168, 5, 5), [](const ShapePixel& p) { return Shaded(kSkin, 0.8f * Light(p, Dome(p.Depth(), 4))); });
  return c;
}

Canvas WornBackpack() {
  Canvas c(kWidth, kHeight);
  icons::Backpack(c, {150, 92, 194, 146});
  return c;
}

Canvas Equipment(uint16_t item, const Figure& f) {
  switch (item) {
    case 0x1517: return Shirt(f);
    case 0x1539: return Pants(f);
    case 0x1713: return Hat();
    case 0x0F5E: return Sword(f);
    case 0x0E75: return WornBackpack();
    case 0x203B: return HairStyle(0);
    case 0x203C: return HairStyle(1);
    case 0x203D: return HairStyle(2);
    case 0x2044: return HairStyle(3);
    case 0x2040: return Beard(true);
    default: return Beard(false);
  }
}

}  // namespace

void AddFigures(Gumps& gumps) {
  for (bool female : {false, true}) {
    Figure figure(female);
    Add(gumps, female ? demo::kBodyFemale : demo::kBodyMale, Body(figure));
    for (const demo::WearableItem& item : demo::kWearables) {
      if (female && item.layer == 16) continue;  // beards
      Add(gumps, (female ? demo::kFemaleEquipment : demo::kMaleEquipment) + item.animation, Equipment(item.item, figure));
    }
  }
}

}  // namespace datawriter::demoart
