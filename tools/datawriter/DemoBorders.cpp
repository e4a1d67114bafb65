// The nine-piece borders: the program's own panels and the backgrounds of server dialogs.

#include "datawriter/DemoArt.h"
#include "datawriter/DemoGumpIds.h"
#include "datawriter/Frames.h"
#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter::demoart {

namespace {

using namespace materials;
using namespace shapes;
using frames::Rect;

// The canvas on which one border is painted before AddNinePiece cuts it. Each side is corner +
// tile + corner, so Square(16, 128) is 160 pixels wide and leaves 128 for the edges and centre.
// The initialisers read the constructor's parameters, not the members of the same names, which are
// set later.
struct Square {
  Canvas canvas;
  Rect rect;
  int corner;
  int tile;
  Square(int corner, int tile)
      : canvas(2 * corner + tile, 2 * corner + tile),
        rect{0, 0, float(2 * corner + tile), float(2 * corner + tile)},
        corner(corner),
        tile(tile) {}
};

// A flat field with a plain frame: `lines` are {depth, width, colour} from the outside in.
struct Line {
  // Depth counts inwards from the outline and the range is half open: {3, 1} colours depths from 3
  // up to but not including 4, the fourth pixel in along a straight side.
  float depth, width;
  Rgb color;
};
// The first line that holds a pixel's depth gives its colour. Pixels in no line, also those
// between two lines, get the surface, so an empty list leaves the surface alone.
template <class Surface>
void Flat(Square& s, float radius, Surface surface, std::initializer_list<Line> lines) {
  std::vector<Line> rules(lines);
  s.canvas.Fill(Box(0, 0, s.rect.x1, s.rect.y1, radius), [&](const ShapePixel& p) {
    for (const Line& line : rules)
      if (p.Depth() >= line.depth && p.Depth() < line.depth + line.width) return line.color;
    return surface(p);
  });
}

// Stone in a bevelled frame of another stone, with a groove between them.
void BevelledStone(Square& s, Rgb field, Rgb frame, bool marble, uint32_t seed) {
  // Whatever changes with depth has to end within the corner, or the centre piece would carry part
  // of the frame. With a corner of 12 the ridge is 7 wide: outline to depth 1, ridge to 8, groove
  // to 9, and the shadow is gone by 11.
  float f = float(s.corner), ridge = f - 5;  // then a dark line and three pixels of shadow
  auto outer = Box(0, 0, s.rect.x1, s.rect.y1, 3);
  auto surface = [=](float x, float y, Rgb base) {
    return marble ? Marble(x, y, base, s.tile, seed) : Stone(x, y, base, s.tile, seed);
  };
  // Fills the whole square dark; the later fills start one pixel further in, which leaves this as
  // the outline.
  s.canvas.Fill(outer, [](const ShapePixel&) { return Rgb{16, 14, 12}; });
  s.canvas.Fill(Rim(Grow(outer, -1), ridge), [=](const ShapePixel& p) {
    return surface(p.x, p.y, frame) * Light(p, Moulding(p.Depth(), ridge));
  });
  s.canvas.Fill(Grow(outer, -1 - ridge), [=](const ShapePixel& p) {
    if (p.Depth() < 1) return frame * 0.35f;
    // Depth now counts from the field's own edge. The shadow follows the groove: the pixel at 1.5
    // gets a factor of 0.715, the one at 2.5 gets 0.905, and from 3 on the field has its full
    // colour.
    return surface(p.x, p.y, field) * (0.62f + 0.38f * std::min(1.f, (p.Depth() - 1) / 2));
  });
}

// Paints only the outline and the wooden ring. The middle stays dark, so the caller has to lay
// something over it.
void Wooden(Square& s, int frame, uint32_t seed) {
  auto outer = Box(0, 0, s.rect.x1, s.rect.y1, 4);
  float f = float(frame);
  s.canvas.Fill(outer, [](const ShapePixel&) { return Rgb{14, 10, 6}; });
  s.canvas.Fill(Rim(Grow(outer, -1), f - 2), [=](const ShapePixel& p) {
    // Where the distance grows mostly sideways the pixel belongs to the left or right bar. The
    // absolute values are needed because the direction flips between the outer and inner side of
    // the ring.
    bool vertical = std::fabs(p.Gx()) > std::fabs(p.Gy());
    return Wood(p.x, p.y, Rgb{104, 64, 34}, vertical, s.tile, seed) * Light(p, Moulding(p.Depth(), f - 2));
  });
}

// The studs come after the panel because they are painted over its frame. The 16 and 128 repeat
// the measures of the Square and have to change with them.
void Panel(Gumps& gumps) {
  Square s(16, 128);
  frames::GildedPanel(s.canvas, s.rect, 16, 128, 3);
  frames::CornerStuds(s.canvas, s.rect, 16);
  AddNinePiece(gumps, demo::kBorderPanel, s.canvas, s.corner);
}

void ParchmentBorder(Gumps& gumps) {
  Square s(12, 64);
  frames::ParchmentSheet(s.canvas, s.rect, 12, 64, 5);
  AddNinePiece(gumps, demo::kBorderParchment, s.canvas, s.corner);
}

void InsetBorder(Gumps& gumps) {
  Square s(6, 32);
  frames::Inset(s.canvas, s.rect, Rgb{34, 31, 28}, 32, 9);
  AddNinePiece(gumps, demo::kBorderInset, s.canvas, s.corner);
}

void Selection(Gumps& gumps) {
  Square s(6, 32);
  s.canvas.Fill(Box(0, 0, s.rect.x1, s.rect.y1, 3), [](const ShapePixel& p) {
    if (p.Depth() < 1) return Rgb{236, 190, 90};
    // The glow fades inwards from the gold outline: at depth 1.5 the stone is about 1.39 times as
    // bright, at 5.5, near the end of the corner, about 1.05 times.
    float glow = std::exp(-(p.Depth() - 1) / 2.f);
    return Stone(p.x, p.y, Rgb{112, 70, 22}, 32, 13) * (1 + 0.5f * glow);
  });
  AddNinePiece(gumps, demo::kBorderSelection, s.canvas, s.corner);
}

void Menu(Gumps& gumps) {
  Square s(8, 32);
  Flat(s, 3, [](const ShapePixel& p) { return Stone(p.x, p.y, Rgb{30, 28, 34}, 32, 17); },
       {{0, 1, Rgb{8, 6, 4}}, {3, 1, kGold * 0.9f}});
  // Two x and two y positions give one stud per corner. Centred 4 pixels in, they stay within the
  // 8 pixel corner pieces and so are not repeated along the edges.
  for (float x : {4.f, s.rect.x1 - 4})
    for (float y : {4.f, s.rect.y1 - 4}) frames::Stud(s.canvas, x, y, 2.2f, kGold);
  AddNinePiece(gumps, demo::kBorderMenu, s.canvas, s.corner);
}

// Each block paints one background on a Square of its own, with noise seeds that no other block
// uses.
void ServerBackgrounds(Gumps& gumps) {
  {
    Square s(12, 128);
    BevelledStone(s, Rgb{150, 150, 156}, Rgb{178, 178, 184}, true, 31);
    AddNinePiece(gumps, demo::kBorderGreyStone, s.canvas, s.corner);
  }
  {
    Square s(16, 128);
    BevelledStone(s, Rgb{132, 128, 120}, Rgb{150, 138, 118}, false, 33);
    AddNinePiece(gumps, demo::kBorderStoneWall, s.canvas, s.corner);
  }
  {
    Square s(12, 128);
    BevelledStone(s, Rgb{40, 40, 46}, Rgb{92, 92, 100}, true, 35);
    AddNinePiece(gumps, demo::kBorderBlackStone, s.canvas, s.corner);
  }
  {
    Square s(8, 32);
    Flat(s, 2, [](const ShapePixel& p) { return Rgb{238, 234, 224} * (0.96f + 0.06f * Fbm(p.x, p.y, 16, 32, 37)); },
         {{0, 1, Rgb{90, 90, 90}}, {3, 1, Rgb{150, 146, 140}}});
    AddNinePiece(gumps, demo::kBorderPaper, s.canvas, s.corner);
  }
  {
    Square s(8, 64);
    Flat(s, 3, [](const ShapePixel& p) {
      // Darkens the sheet towards its outline without a hard line: the factor is about 0.80 at
      // depth 0.5 and 1.03 at 7.5.
      return Parchment(p.x, p.y, 64, 39) * (1.05f - 0.3f * std::exp(-p.Depth() / 2.5f));
    }, {});
    AddNinePiece(gumps, demo::kBorderCream, s.canvas, s.corner);
  }
  {
    Square s(16, 64);
    Wooden(s, 9, 43);
    // The sheet starts 8 pixels in, where the ring of the 9 pixel wooden frame ends, and covers
    // the dark middle. Its own corner of 8 then ends at 16, the corner of the Square.
    frames::ParchmentSheet(s.canvas, {8, 8, s.rect.x1 - 8, s.rect.y1 - 8}, 8, 64, 41);
    AddNinePiece(gumps, demo::kBorderScroll, s.canvas, s.corner);
  }
  {
    Square s(8, 32);
    Flat(s, 2, [](const ShapePixel& p) { return Stone(p.x, p.y, Rgb{18, 18, 20}, 32, 45); },
         {{0, 1, Rgb{120, 120, 126}}, {3, 1, Rgb{80, 80, 86}}});
    AddNinePiece(gumps, demo::kBorderBlack, s.canvas, s.corner);
  }
  {
    Square s(14, 64);
    Flat(s, 4, [](const ShapePixel& p) { return Parchment(p.x, p.y, 64, 47); }, {});
    // Laid over the outer 8 pixels of the parchment, so it must follow Flat. The corner of 14
    // leaves 6 pixels of parchment inside the leather.
    s.canvas.Fill(Rim(Box(0, 0, s.rect.x1, s.rect.y1, 4), 8), [&](const ShapePixel& p) {
      return Leather(p.x, p.y, Rgb{120, 74, 40}, 64, 49) * Light(p, Moulding(p.Depth(), 8));
    });
    AddNinePiece(gumps, demo::kBorderParchmentFrame, s.canvas, s.corner);
  }
  {
    Square s(8, 32);
    // These three lines adjoin, at depths 0 to 1, 1 to 4 and 4 to 5, and make one solid frame with
    // no stone showing between them.
    Flat(s, 2, [](const ShapePixel& p) { return Stone(p.x, p.y, Rgb{122, 122, 128}, 32, 51); },
         {{0, 1, Rgb{30, 30, 34}}, {1, 3, Rgb{84, 84, 90}}, {4, 1, Rgb{170, 170, 176}}});
    AddNinePiece(gumps, demo::kBorderGreyFrame, s.canvas, s.corner);
  }
}

}  // namespace

// The calls share nothing but the list, so their order decides only the order of the gumps in it.
void AddBorders(Gumps& gumps) {
  Panel(gumps);
  ParchmentBorder(gumps);
  InsetBorder(gumps);
  Selection(gumps);
  Menu(gumps);
  ServerBackgrounds(gumps);
}

}  // namespace datawriter::demoart
