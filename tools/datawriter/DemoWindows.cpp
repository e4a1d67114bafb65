// Windows of one piece: the status bar, the question dialog, the vendors' lists, the
// paperdoll, the secure trade and the spellbook.

#include <string>

#include "datawriter/DemoArt.h"
#include "datawriter/DemoGumpIds.h"
#include "datawriter/Frames.h"
#include "datawriter/Icons.h"
#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter::demoart {

namespace {

using namespace materials;
using namespace shapes;
using frames::Rect;

// Serves as outline: a shape grown by one pixel is filled with this first, and the shape itself is
// then painted over it.
constexpr Rgb kDark{18, 12, 8};

Rect Whole(const Canvas& c) { return {0, 0, float(c.Width()), float(c.Height())}; }
// The four numbers are the left, top, right and bottom edges, so the pointer must lead to at least
// four ints.
Rect FromArea(const int* a) { return {float(a[0]), float(a[1]), float(a[2]), float(a[3])}; }

// A dark field for a name, rimmed in gold.
void NamePlate(Canvas& c, Rect r) {
  // The frame lies outside r, so the whole of r stays free for the name, but the caller must leave
  // two pixels around it.
  frames::MetalFrame(c, {r.x0 - 2, r.y0 - 2, r.x1 + 2, r.y1 + 2}, 2, kGold, false, 2);
  frames::Inset(c, r, Rgb{24, 22, 26}, 0, 201);
}

void StatusBar(Gumps& gumps) {
  using namespace demo;
  Canvas c(200, 66);
  frames::GildedPanel(c, Whole(c), 6, 0, 203);
  NamePlate(c, {float(kStatusNameX), float(kStatusNameY), float(kStatusNameX + kStatusNameWidth),
                float(kStatusNameY + kStatusNameHeight)});
  // One row each for heart, drop and bolt. The sunken field is a pixel larger than the bar on
  // every side, so its edge stays visible around a full bar.
  for (int i = 0; i < 3; ++i) {
    float y = float(kStatusBarY + i * kStatusBarSpacing);
    frames::Inset(c, {float(kStatusBarX - 1), y - 1, float(kStatusBarX + kStatusBarWidth + 1), y + kStatusBarHeight + 1},
                  Rgb{20, 18, 18}, 0, 205);
    Rect icon{12, y - 1.5f, 23, y + 9.5f};
    if (i == 0) icons::Heart(c, icon);
    else if (i == 1) icons::Drop(c, icon);
    else icons::Bolt(c, icon);
  }
  Add(gumps, kStatusBar, c);
}

void Dialog(Gumps& gumps) {
  Canvas c(300, 140);
  frames::GildedPanel(c, Whole(c), 16, 0, 207);
  frames::CornerStuds(c, Whole(c), 16);
  Add(gumps, demo::kDialog, c);
}

// Balance scales, for the window in which the vendor buys.
void Scales(Canvas& c, float cx, float cy) {
  // Shared by all the metal parts, so that post, beam, pans and foot have the same rounded gold.
  auto metal = [](const ShapePixel& p) { return Metal(p, kGold, Dome(p.Depth(), 1.5f)); };
  c.Fill(Grow(Capsule(cx, cy - 9, cx, cy + 9, 1.2f, 1.2f), 1), [](const ShapePixel&) { return kDark; });
  c.Fill(Capsule(cx, cy - 9, cx, cy + 9, 1.2f, 1.2f), metal);
  c.Fill(Grow(Capsule(cx - 13, cy - 6, cx + 13, cy - 6, 1, 1), 1), [](const ShapePixel&) { return kDark; });
  c.Fill(Capsule(cx - 13, cy - 6, cx + 13, cy - 6, 1, 1), metal);
  for (float side : {-1.f, 1.f}) {
    float px = cx + side * 13;
    c.Fill(Capsule(px, cy - 6, px - 5, cy + 3, 0.5f, 0.5f), [](const ShapePixel&) { return Rgb{90, 70, 40}; });
    c.Fill(Capsule(px, cy - 6, px + 5, cy + 3, 0.5f, 0.5f), [](const ShapePixel&) { return Rgb{90, 70, 40}; });
    // Keeps only the bottom of a circle: it reaches down to cy + 6 and the box starts at cy + 3,
    // which leaves a shallow bowl three pixels deep. The two cords end just inside its rim.
    auto pan = Intersect(Circle(px, cy - 1, 7), Box(px - 8, cy + 3, px + 8, cy + 7, 0));
    c.Fill(Grow(pan, 1), [](const ShapePixel&) { return kDark; });
    c.Fill(pan, metal);
  }
  c.Fill(Grow(Box(cx - 6, cy + 8, cx + 6, cy + 11, 1), 1), [](const ShapePixel&) { return kDark; });
  c.Fill(Box(cx - 6, cy + 8, cx + 6, cy + 11, 1), metal);
}

// The vendors' lists: parchment under a cloth banner; ruled lines for the goods and a field
// for the total.
void Vendor(Gumps& gumps, int id, Rgb banner, bool buy) {
  Canvas c(260, 360);
  frames::ParchmentSheet(c, Whole(c), 12, 0, uint32_t(id));
  // The lower edge rises from 50 at the sides to 44 in the middle, which makes the banner look
  // draped.
  auto cloth = Polygon({{14, 14}, {246, 14}, {246, 50}, {130, 44}, {14, 50}});
  c.Fill(Grow(cloth, 1), [](const ShapePixel&) { return kDark; });
  c.Fill(cloth, [banner](const ShapePixel& p) {
    return Leather(p.x * 2, p.y * 6, banner, 0, 211) * Light(p, Moulding(p.Depth(), 5));
  });
  // The emblem tells the two windows apart: coins where the player buys, scales where the vendor
  // does.
  if (buy) {
    icons::Coin(c, 122, 29, 7);
    icons::Coin(c, 134, 27, 7);
    icons::Coin(c, 128, 33, 7);
  } else {
    Scales(c, 130, 30);
  }
  Rect list = FromArea(demo::kVendorList), total = FromArea(demo::kVendorTotal);
  // The first line lies 20 pixels below the top of the list and none falls on its lower edge: a
  // list 100 high gets lines at 20, 40, 60 and 80.
  for (float y = list.y0 + 20; y < list.y1; y += 20)
    c.Darken(Box(list.x0, y, list.x1, y + 1, 0), 0.78f);
  frames::Inset(c, total, Rgb{150, 122, 84}, 0, 213);
  icons::Coin(c, total.x0 + 11, (total.y0 + total.y1) / 2, 6);
  Add(gumps, id, c);
}

void Paperdoll(Gumps& gumps) {
  using namespace demo;
  Canvas c(262, 324);
  auto outer = Box(0, 0, 262, 324, 6);
  c.Fill(outer, [](const ShapePixel&) { return kDark; });
  // One pixel of outline and seven of wood make eight, which is where the parchment begins.
  c.Fill(Rim(Grow(outer, -1), 7), [](const ShapePixel& p) {
    // Where the distance to the edge changes mostly sideways, the pixel belongs to an upright
    // board, and its grain has to run upwards.
    bool vertical = std::fabs(p.Gx()) > std::fabs(p.Gy());
    return Wood(p.x, p.y, Rgb{96, 60, 32}, vertical, 0, 221) * Light(p, Moulding(p.Depth(), 7));
  });
  frames::ParchmentSheet(c, {8, 8, 254, 316}, 10, 0, 223);
  // A lighter glow behind the figure.
  for (int ring = 0; ring < 12; ++ring)
    c.Darken(Ellipse(kPaperdollFigureX + 100, kPaperdollFigureY + 126, 100 - 6.f * ring, 130 - 8.f * ring), 1.012f);
  NamePlate(c, FromArea(kPaperdollNameArea));
  Add(gumps, kPaperdoll, c);
}

void Trade(Gumps& gumps) {
  using namespace demo;
  Canvas c(290, 230);
  frames::GildedPanel(c, Whole(c), 12, 0, 231);
  for (const int* box : {kTradeOwnBox, kTradeOtherBox}) {
    Rect r = FromArea(box);
    // Two pixels narrower on each side, because NamePlate draws its frame that far outside; the
    // plate then lines up with the box below.
    NamePlate(c, {r.x0 + 2, 22, r.x1 - 2, 40});
    frames::MetalFrame(c, {r.x0, r.y0, r.x1, r.y1}, 3, kBronze, false, 3);
    c.Fill(Box(r.x0 + 3, r.y0 + 3, r.x1 - 3, r.y1 - 3, 1), [](const ShapePixel& p) {
      // The shadow is 1 at the edge and fades inwards: the wood has 0.4 of its brightness there
      // and about 0.78 four pixels in.
      float shadow = std::exp(-p.Depth() / 4);
      return Wood(p.x, p.y, Rgb{70, 44, 26}, false, 0, 233) * (1 - 0.6f * shadow);
    });
  }
  Add(gumps, kTradeWindow, c);
}

// The reference to an array of eight makes the compiler check that there is a numeral for each
// circle.
void Spellbook(Gumps& gumps, const Lettering (&numerals)[8]) {
  using namespace demo;
  Canvas book(380, 240);
  const Rgb cover{110, 26, 24};
  book.Fill(Box(0, 0, 380, 240, 10), [](const ShapePixel&) { return kDark; });
  book.Fill(Box(1, 1, 379, 239, 9), [cover](const ShapePixel& p) {
    return Leather(p.x, p.y, cover, 0, 241) * Light(p, Moulding(p.Depth(), 10));
  });
  for (float side : {0.f, 1.f}) {
    float x0 = side > 0 ? 190 : 14, x1 = side > 0 ? 366 : 190;
    book.Fill(Box(x0, 10, x1, 230, 2), [=](const ShapePixel& p) {
      // Runs from 0 at the fold in the middle to 1 at the outer edge. The paper is at 0.72 in the
      // fold and reaches full brightness after a fifth of the page, about 35 pixels.
      float fromGutter = std::fabs(p.x - 190) / 176;
      // Measured from the outer edge, which is on the opposite side for the two pages.
      float edge = side > 0 ? x1 - p.x : p.x - x0;
      Rgb paper = Parchment(p.x, p.y, 0, 243) * (0.72f + 0.28f * std::min(1.f, fromGutter * 5));
      bool leaves = edge < 5 && std::fmod(edge, 2.f) < 0.8f;  // the edges of the pages beneath
      return leaves ? paper * 0.7f : paper;
    });
    book.Darken(Box(x0 + 18, 34, x1 - 18, 35, 0), 0.6f);
  }
  // The bookmark, hanging from the spine.
  auto ribbon = Subtract(Box(186, 206, 194, 240, 0), Polygon({{186, 241}, {194, 241}, {190, 235}}));
  // The triangle cut from the lower end gives the ribbon its notched tail.
  book.Fill(ribbon, [](const ShapePixel& p) { return Rgb{40, 60, 150} * Light(p, Dome(p.Depth(), 4)); });
  Add(gumps, kSpellbook, book);

  for (int circle = 0; circle < 8; ++circle) {
    Canvas tab(26, 22);
    // Taller than the canvas on purpose: the lower rounded corners fall outside, so the tab ends
    // straight where it meets the book.
    tab.Fill(Box(0, 0, 26, 28, 6), [](const ShapePixel&) { return kDark; });
    tab.Fill(Box(1, 1, 25, 28, 5), [cover](const ShapePixel& p) {
      return Leather(p.x * 2, p.y * 2, cover, 0, 245) * Light(p, Moulding(p.Depth(), 6));
    });
    const Lettering& numeral = numerals[circle];
    StampLettering(tab, numeral, (26 - numeral.width) / 2, (23 - numeral.height) / 2, 0, 1,
                   [](float, float) { return kGold * 1.1f; });
    // The ids of the eight tabs must follow one another without a gap.
    Add(gumps, kSpellbookCircle1 + circle, tab);
  }
  for (int right = 0; right < 2; ++right) {
    Canvas corner(30, 30);
    auto fold = Polygon({{0, 0}, {29, 0}, {0, 29}});
    // The same triangle, moved one pixel right and down and painted first, shows as a shadow along
    // the slanted edge.
    corner.Fill(Moved(fold, 1, 1), [](const ShapePixel&) { return Rgb{40, 20, 14}; });
    corner.Fill(fold, [](const ShapePixel& p) {
      return Parchment(p.x * 2, p.y * 2, 0, 247) * (0.7f + 0.4f * std::min(1.f, p.Depth() / 8));
    });
    // Drawn once for the left page; the right one is its mirror image, so the two always match.
    Add(gumps, right ? kSpellbookPageRight : kSpellbookPageLeft, right ? corner.Mirrored() : corner);
  }
}

}  // namespace

// Each window is drawn on a canvas of its own and added under its own id. Only the spellbook needs
// the lettering, for its numerals.
void AddWindows(Gumps& gumps, const Letters& letters) {
  StatusBar(gumps);
  Dialog(gumps);
  Vendor(gumps, demo::kVendorBuy, Rgb{40, 110, 60}, true);
  Vendor(gumps, demo::kVendorSell, Rgb{130, 36, 34}, false);
  Paperdoll(gumps);
  Trade(gumps);
  Spellbook(gumps, letters.numerals);
}

}  // namespace datawriter::demoart
