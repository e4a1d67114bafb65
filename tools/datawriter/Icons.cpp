/*
 * Paints small icons from simple shapes, mostly in proportion to the rectangle, points or radius
 * they are given. Most parts go through Outlined, which lays a dark, slightly larger copy beneath
 * the lit shape; the others do the same by hand with their own material. Later fills cover earlier
 * ones, so the order of the parts decides what lies in front. Outlines reach about a pixel beyond
 * the shape, which a caller must leave room for.
 */
#include "datawriter/Icons.h"

#include <cmath>

#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter::icons {

using namespace materials;
using namespace shapes;

namespace {

constexpr Rgb kDark{18, 12, 8};

// The shape with a one-pixel dark outline, filled with a lit colour.
template <class Shape>
void Outlined(Canvas& canvas, const Shape& shape, Rgb color, float roundness) {
  // The dark copy must come first: the fill then covers all of it but the rim.
  canvas.Fill(Grow(shape, 1), [](const ShapePixel&) { return kDark; });
  canvas.Fill(shape, [=](const ShapePixel& p) { return Metal(p, color, Dome(p.Depth(), roundness)); });
}

}  // namespace

void Backpack(Canvas& canvas, Rect r) {
  float w = r.x1 - r.x0, h = r.y1 - r.y0, cx = (r.x0 + r.x1) / 2;
  const Rgb leather{132, 84, 44};
  // The carrying loop spans 0.03 to 0.37 of the height and the body starts at 0.26, so the body,
  // painted later, hides its lower end.
  canvas.Fill(Rim(Ellipse(cx, r.y0 + 0.2f * h, 0.2f * w, 0.17f * h), 0.09f * w + 0.5f), [](const ShapePixel& p) {
    return Metal(p, Rgb{96, 60, 32}, Dome(p.Depth(), 1.5f));
  });
  auto body = Box(r.x0 + 0.1f * w, r.y0 + 0.26f * h, r.x1 - 0.1f * w, r.y1 - 0.5f, 0.22f * w);
  canvas.Fill(Grow(body, 1), [](const ShapePixel&) { return kDark; });
  canvas.Fill(body, [=](const ShapePixel& p) {
    return Leather(p.x * 3, p.y * 3, leather, 0, 3) * Light(p, Dome(p.Depth(), 0.3f * w));
  });
  // The flap starts a little above the body and ends at 0.6 of the height; its darker leather sets
  // it apart from the body.
  auto flap = Box(r.x0 + 0.14f * w, r.y0 + 0.24f * h, r.x1 - 0.14f * w, r.y0 + 0.6f * h, 0.2f * w);
  canvas.Fill(Grow(flap, 1), [](const ShapePixel&) { return kDark; });
  canvas.Fill(flap, [=](const ShapePixel& p) {
    return Leather(p.x * 3, p.y * 3, leather * 0.8f, 0, 5) * Light(p, Moulding(p.Depth(), 4));
  });
  // The clasp straddles the flap's lower edge. For a 44 by 44 icon b is 3.08, so it runs from
  // about 22.9 to 27.8 with the edge at 26.4. The minimum of 1.5 keeps it visible on small icons.
  float b = std::max(1.5f, 0.07f * w);
  Outlined(canvas, Box(cx - b, r.y0 + 0.52f * h, cx + b, r.y0 + 0.52f * h + 1.6f * b, 0.5f), kGold, 1.5f);
}

void Sword(Canvas& canvas, float x0, float y0, float x1, float y1, float scale) {
  // The sword runs from the pommel at (x0, y0) to the tip at (x1, y1). The two points must differ,
  // because the direction is divided by their distance.
  float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
  float ux = dx / length, uy = dy / length;
  // Goes t pixels along the sword and `side` pixels across it: for a sword along +x, at(5, 2) is
  // {x0 + 5, y0 + 2}.
  auto at = [&](float t, float side) { return std::pair<float, float>{x0 + ux * t - uy * side, y0 + uy * t + ux * side}; };
  const std::pair<float, float> base = at(0.24f * length, 0);
  // Plain floats, because a lambda cannot capture structured bindings before C++20.
  const float bx = base.first, by = base.second;
  auto blade = Capsule(bx, by, x1, y1, 1.7f * scale, 0.25f * scale);
  canvas.Fill(Grow(blade, 1), [](const ShapePixel&) { return kDark; });
  canvas.Fill(blade, [=](const ShapePixel& p) {
    // The distance from the blade's centre line, whatever the sword's angle; the narrow band
    // around the line gets brighter steel and looks like a ridge.
    float across = std::fabs((p.x - bx) * -uy + (p.y - by) * ux);
    Rgb steel = across < 0.5f * scale ? Rgb{220, 224, 232} : Rgb{168, 174, 186};
    return Metal(p, steel, Dome(p.Depth(), 1.6f * scale));
  });
  auto [g0x, g0y] = at(0.04f * length, 0);
  auto [g1x, g1y] = at(0.22f * length, 0);
  Outlined(canvas, Capsule(g0x, g0y, g1x, g1y, 1.1f * scale, 1.1f * scale), Rgb{92, 56, 30}, 1.2f * scale);
  // The guard is painted after blade and grip and covers the gap between them, from 0.22 to 0.24
  // of the length.
  auto [c0x, c0y] = at(0.22f * length, -2.6f * scale);
  auto [c1x, c1y] = at(0.22f * length, 2.6f * scale);
  Outlined(canvas, Capsule(c0x, c0y, c1x, c1y, 1.1f * scale, 1.1f * scale), kGold, 1.2f * scale);
  Outlined(canvas, Circle(x0, y0, 1.6f * scale), kGold, 1.6f * scale);
}

void Coin(Canvas& canvas, float cx, float cy, float radius) {
  canvas.Fill(Circle(cx, cy, radius + 0.8f), [](const ShapePixel&) { return Rgb{70, 44, 10}; });
  canvas.Fill(Circle(cx, cy, radius), [=](const ShapePixel& p) {
    // The outer 30 percent is a raised rim, 3 pixels on a coin of radius 10. Inside it the
    // negative slope turns the shading round, so the face looks hollowed.
    float slope = p.Depth() < radius * 0.3f ? Moulding(p.Depth(), radius * 0.6f) : -0.6f * Dome(p.Depth() - radius * 0.3f, radius * 0.7f);
    return Metal(p, Rgb{226, 180, 60}, slope);
  });
}

void Arrow(Canvas& canvas, Rect r, int dx, int dy, Rgb color) {
  float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2, hw = (r.x1 - r.x0) / 2, hh = (r.y1 - r.y0) / 2;
  std::vector<std::pair<float, float>> points;
  // A nonzero dy wins over dx. With dy = 1 the tip lies on the y1 edge and the base on the y0
  // edge; dx and dy should be -1, 0 or 1 and not both 0, or the triangle leaves the rectangle or
  // collapses.
  if (dy != 0) points = {{cx, cy + float(dy) * hh}, {cx - hw, cy - float(dy) * hh}, {cx + hw, cy - float(dy) * hh}};
  else points = {{cx + float(dx) * hw, cy}, {cx - float(dx) * hw, cy - hh}, {cx - float(dx) * hw, cy + hh}};
  Outlined(canvas, Polygon(points), color, 1.5f);
}

void Cross(Canvas& canvas, Rect r, float width, Rgb color) {
  // As one union the strokes share a single outline, so no dark line crosses the middle. Their
  // round ends reach width / 2 beyond the corners.
  auto cross = Union(Capsule(r.x0, r.y0, r.x1, r.y1, width / 2, width / 2), Capsule(r.x1, r.y0, r.x0, r.y1, width / 2, width / 2));
  Outlined(canvas, cross, color, width / 2);
}

void Tick(Canvas& canvas, Rect r, float width, Rgb color) {
  float w = r.x1 - r.x0, h = r.y1 - r.y0;
  // The low corner where both strokes meet: in a 20 by 20 rectangle the tick runs from (0, 11)
  // through (7.6, 18) to (20, 0).
  float mx = r.x0 + 0.38f * w, my = r.y1 - 0.1f * h;
  auto tick = Union(Capsule(r.x0, r.y0 + 0.55f * h, mx, my, width / 2, width / 2), Capsule(mx, my, r.x1, r.y0, width / 2, width / 2 * 0.8f));
  Outlined(canvas, tick, color, width / 2);
}

void Heart(Canvas& canvas, Rect r) {
  // Two lobes of radius 0.27w overlap by 0.08w in the middle, and the triangle below closes them
  // to a point. The lobes' size follows the width only, so the rectangle should be roughly square.
  float w = r.x1 - r.x0, h = r.y1 - r.y0, lobe = 0.27f * w;
  auto heart = Union(Circle(r.x0 + lobe, r.y0 + lobe, lobe), Circle(r.x1 - lobe, r.y0 + lobe, lobe),
                     Polygon({{r.x0 + 0.02f * w, r.y0 + 0.42f * h}, {r.x1 - 0.02f * w, r.y0 + 0.42f * h}, {(r.x0 + r.x1) / 2, r.y1}}));
  Outlined(canvas, heart, Rgb{200, 30, 34}, 0.4f * w);
}

void Drop(Canvas& canvas, Rect r) {
  float w = r.x1 - r.x0, cx = (r.x0 + r.x1) / 2, radius = 0.4f * w;
  // The triangle's base lies 0.2 radius above the circle's centre, where the circle is 0.98 radius
  // wide to each side; at 0.95 its corners stay inside and the outline has no notch.
  auto drop = Union(Circle(cx, r.y1 - radius, radius), Polygon({{cx, r.y0}, {cx + radius * 0.95f, r.y1 - radius * 1.2f}, {cx - radius * 0.95f, r.y1 - radius * 1.2f}}));
  Outlined(canvas, drop, Rgb{50, 110, 230}, 0.4f * w);
}

void Bolt(Canvas& canvas, Rect r) {
  float w = r.x1 - r.x0, h = r.y1 - r.y0;
  // The corners follow the outline in order; the steps at 0.58 and 0.4 of the height form the
  // zigzag.
  auto bolt = Polygon({{r.x0 + 0.55f * w, r.y0},
                       {r.x0 + 0.1f * w, r.y0 + 0.58f * h},
                       {r.x0 + 0.45f * w, r.y0 + 0.58f * h},
                       {r.x0 + 0.3f * w, r.y1},
                       {r.x1 - 0.05f * w, r.y0 + 0.4f * h},
                       {r.x0 + 0.58f * w, r.y0 + 0.4f * h},
                       {r.x1 - 0.1f * w, r.y0}});
  Outlined(canvas, bolt, Rgb{236, 200, 40}, 0.25f * w);
}

}  // namespace datawriter::icons
