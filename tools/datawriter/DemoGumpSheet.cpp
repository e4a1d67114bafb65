/*
 * Paints the demo's gumps and bitmap fonts into PNG files to be looked at. RunGumpSheetCommand has
 * the gumps made, keys them by id in one map and hands that map to the sheet painters, which only
 * read it. Pixels are 16-bit with five bits a channel, and 0 means nothing is drawn there: the
 * painters skip it and shift the other channels left by 3, so that 31 becomes 248. ContactSheet
 * puts borders together from nine pieces and figures from tinted layers, while FontSheet sets
 * sample lines glyph by glyph.
 */
#include "datawriter/DemoGumpSheet.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "datawriter/DemoFont.h"
#include "datawriter/DemoGumpIds.h"
#include "datawriter/DemoGumps.h"
#include "datawriter/DemoHues.h"
#include "datawriter/Lettering.h"
#include "datawriter/TextureWriter.h"

namespace datawriter {

namespace {

using GumpMap = std::map<int, Image16>;

// The first gump of each nine-piece border. A border left out of this list would appear on the
// contact sheet as nine loose pieces, and one listed without all its gumps would make BlitBorder
// throw.
constexpr int kBorders[] = {demo::kBorderPanel,      demo::kBorderParchment,     demo::kBorderInset,
                            demo::kBorderSelection,  demo::kBorderMenu,          demo::kBorderScroll,
                            demo::kBorderBlack,      demo::kBorderParchmentFrame, demo::kBorderGreyFrame,
                            demo::kBorderGreyStone,  demo::kBorderStoneWall,     demo::kBorderBlackStone,
                            demo::kBorderPaper,      demo::kBorderCream};

bool IsBorderPiece(int id) {
  // The range is half open: 45000 covers 45000 to 45008, and 45009 is no longer a piece of it.
  return std::any_of(std::begin(kBorders), std::end(kBorders), [id](int first) { return id >= first && id < first + 9; });
}

ImageRGBA ToRgba(const Image16& gump) {
  ImageRGBA image(gump.width, gump.height);
  for (int y = 0; y < gump.height; ++y)
    for (int x = 0; x < gump.width; ++x) {
      uint16_t c = gump.At(x, y);
      if (c) image.Set(x, y, uint8_t((c >> 10 & 31) << 3), uint8_t((c >> 5 & 31) << 3), uint8_t((c & 31) << 3));
    }
  return image;
}

// Lays the opaque pixels of the gump (a part of it from (sx, sy), w x h, repeated) over the sheet.
void Blit(ImageRGBA& sheet, const Image16& gump, int x, int y, int w = -1, int h = -1) {
  // The modulo below would divide by zero on an empty gump.
  if (gump.width == 0 || gump.height == 0) return;
  // A negative width stands for the whole gump and replaces the height too, so h counts only when
  // w is given.
  if (w < 0) w = gump.width, h = gump.height;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      uint16_t c = gump.At(px % gump.width, py % gump.height);
      int tx = x + px, ty = y + py;
      if (c && tx >= 0 && ty >= 0 && tx < sheet.width && ty < sheet.height)
        sheet.Set(tx, ty, uint8_t((c >> 10 & 31) << 3), uint8_t((c >> 5 & 31) << 3), uint8_t((c & 31) << 3));
    }
}

// A nine-piece border put together at a size the way the border control does it.
void BlitBorder(ImageRGBA& sheet, const GumpMap& gumps, int first, int x, int y, int w, int h) {
  // at() throws when a piece is missing, so all nine must be in the map.
  auto g = [&](int i) -> const Image16& { return gumps.at(first + i); };
  int w0 = g(0).width, h0 = g(0).height, w2 = g(2).width, h6 = g(6).height;
  // With 16-pixel corners at 220 x 130 the inside is 188 x 98, the right column starts at x + 204
  // and the bottom row at y + 114. The size must be at least that of the corners together, because
  // Blit takes a negative width as the whole gump.
  int iw = w - w0 - w2, ih = h - h0 - h6, xL = x + w0, xR = x + w - w2, yT = y + h0, yB = y + h - h6;
  Blit(sheet, g(4), xL, yT, iw, ih);
  Blit(sheet, g(0), x, y);
  Blit(sheet, g(2), xR, y);
  Blit(sheet, g(6), x, yB);
  Blit(sheet, g(8), xR, yB);
  Blit(sheet, g(1), xL, y, iw, g(1).height);
  Blit(sheet, g(7), xL, yB, iw, g(7).height);
  Blit(sheet, g(3), x, yT, g(3).width, ih);
  Blit(sheet, g(5), xR, yT, g(5).width, ih);
}

void Label(ImageRGBA& sheet, const std::string& text, int x, int y) {
  Lettering letters;
  std::string ignored;
  // A caption that cannot be lettered is left out and the sheet goes on without it, hence the
  // ignored reason.
  if (!LetterText("DejaVuSans.ttf", 11, text, letters, ignored)) return;
  for (int py = 0; py < letters.height; ++py)
    for (int px = 0; px < letters.width; ++px)
      if (letters.At(px, py) > 0.4f && x + px < sheet.width && y + py < sheet.height)
        sheet.Set(x + px, y + py, 250, 250, 250);
}

// A figure dressed the way the paperdoll composes it: each gump over the last, tinted by the
// hue's colour at the index of the pixel's green.
void BlitDressed(ImageRGBA& sheet, const GumpMap& gumps, int x, int y, bool female,
                 std::initializer_list<std::pair<int, int>> layers) {
  int base = female ? demo::kFemaleEquipment : demo::kMaleEquipment;
  for (auto [gump, hue] : layers) {
    // A number below 100 is a gump id itself, which the bodies 12 and 13 are. Others are animation
    // ids: 901 becomes gump 50901 on a man and 60901 on a woman. A piece that is not in the map is
    // passed over.
    auto found = gumps.find(gump < 100 ? gump : base + gump);
    if (found == gumps.end()) continue;
    HueRecord ramp = DemoHue(hue);
    const Image16& image = found->second;
    for (int py = 0; py < image.height; ++py)
      for (int px = 0; px < image.width; ++px) {
        uint16_t c = image.At(px, py);
        if (!c) continue;
        // Hue 0 keeps the gump's own colours; the ramp made for it above goes unused.
        if (hue) c = ramp.colors[c >> 5 & 31];
        sheet.Set(x + px, y + py, uint8_t((c >> 10 & 31) << 3), uint8_t((c >> 5 & 31) << 3), uint8_t((c & 31) << 3));
      }
  }
}

// Every gump on one sheet: dressed figures, the borders put together, then the rest in id order.
ImageRGBA ContactSheet(const GumpMap& gumps) {
  // Works in two passes, because the sheet's height is known only once every picture has its
  // place: the first fills places, the second paints them.
  constexpr int kWidth = 1400, kGap = 12, kLabel = 14;
  struct Place {
    int id, x, y, w, h;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, rowHeight = 0;
  auto place = [&](int id, int w, int h) {
    // Starts a new row when the picture would cross the right margin. The four figures of 262
    // stand at x 12, 286, 560 and 834, the first border still fits at 1108, and the second wraps
    // to y = 12 + 324 + 14 + 12 = 362.
    if (x + w + kGap > kWidth) x = kGap, y += rowHeight + kLabel + kGap, rowHeight = 0;
    places.push_back({id, x, y + kLabel, w, h});
    // A narrow gump still takes 60 pixels, to leave room for the number above it: a strip 4 wide
    // moves x on by 72.
    x += std::max(w, 60) + kGap;
    rowHeight = std::max(rowHeight, h);
  };
  // The figures have no gump id of their own, so they go by -1 to -4, which the second pass turns
  // back into looks 0 to 3.
  constexpr int kDressed = -1;
  for (int i = 0; i < 4; ++i) place(kDressed - i, 262, 324);
  for (int first : kBorders) place(first, 220, 130);
  for (const auto& [id, gump] : gumps)
    if (!IsBorderPiece(id)) place(id, gump.width, gump.height);
  // y is still the top of the last row, whose own height has to be added.
  ImageRGBA sheet(kWidth, y + rowHeight + kLabel + kGap, 0x4A5A50FF);
  for (const Place& p : places) {
    if (p.id < 0) {
      Blit(sheet, gumps.at(demo::kPaperdoll), p.x, p.y);
      int look = -1 - p.id, x = p.x + demo::kPaperdollFigureX, y = p.y + demo::kPaperdollFigureY;
      // Each pair is a gump and its hue, and the order decides what covers what: the body comes
      // first, and the shirt 901 follows the trousers 902 to hang over them.
      if (look == 0) BlitDressed(sheet, gumps, x, y, false, {{12, 1010}, {910, 1110}, {920, 1110}, {902, 0}, {901, 0}, {904, 0}, {905, 0}});
      if (look == 1) BlitDressed(sheet, gumps, x, y, true, {{13, 1004}, {911, 1135}, {902, 0}, {901, 0}, {903, 0}, {905, 0}});
      if (look == 2) BlitDressed(sheet, gumps, x, y, false, {{12, 1050}, {913, 1120}, {921, 1120}, {902, 1870}, {901, 1410}, {904, 0}});
      if (look == 3) BlitDressed(sheet, gumps, x, y, true, {{13, 1030}, {912, 1145}});
      continue;
    }
    bool border = IsBorderPiece(p.id);
    Label(sheet, std::to_string(p.id) + (border ? " (border)" : ""), p.x, p.y - kLabel);
    if (border) BlitBorder(sheet, gumps, p.id, p.x, p.y, p.w, p.h);
    else Blit(sheet, gumps.at(p.id), p.x, p.y);
  }
  return sheet;
}

// A line in a bitmap font the way the program draws it: glyphs side by side on their bottom
// line, each pixel in the hue's colour at the glyph's 5-bit level, or in its own without a hue.
int BlitText(ImageRGBA& sheet, const std::vector<Image16>& font, const std::string& text, int x, int y, int hue) {
  HueRecord ramp = DemoHue(hue);
  int height = 0;
  // The tallest glyph is found first, so that the second loop can move lower ones down to a common
  // bottom row. The unsigned type matters for letters above 127: \xe9 is 233 and picks glyph 201,
  // where a signed char would be negative and be dropped as a control character.
  for (unsigned char ch : text)
    if (ch >= 32) height = std::max(height, font[ch - 32].height);
  for (unsigned char ch : text) {
    if (ch < 32) continue;
    const Image16& glyph = font[ch - 32];
    for (int py = 0; py < glyph.height; ++py)
      for (int px = 0; px < glyph.width; ++px) {
        uint16_t c = glyph.At(px, py);
        if (!c) continue;
        if (hue) c = ramp.colors[c >> 10 & 31];
        // Only the right edge is clipped; the caller must keep the line inside the sheet on the
        // other sides.
        if (x + px >= sheet.width) continue;
        sheet.Set(x + px, y + height - glyph.height + py, uint8_t((c >> 10 & 31) << 3), uint8_t((c >> 5 & 31) << 3),
                  uint8_t((c & 31) << 3));
      }
    x += glyph.width;
  }
  return height;
}

// Each bitmap font in white, gold and its own colours on a dark panel, and in ink on parchment.
ImageRGBA FontSheet(const GumpMap& gumps, const std::vector<std::vector<Image16>>& fonts) {
  // The bytes are Latin-1, as the glyph order demands. The literal is split after \xdf because the
  // e that follows would otherwise be read as another hex digit.
  const std::string kSample = "Quarn: the quick brown fox jumps over the lazy dog 0123456789 (Stra\xdf" "e, caf\xe9)";
  // Each font takes 96 rows, three lines on the panel and one on a parchment strip 60 below the
  // first; five fonts give a height of 496.
  ImageRGBA sheet(760, int(fonts.size()) * 96 + 16, 0x303030FF);
  BlitBorder(sheet, gumps, demo::kBorderPanel, 0, 0, 760, sheet.height);
  int y = 14;
  for (size_t n = 0; n < fonts.size(); ++n) {
    BlitBorder(sheet, gumps, demo::kBorderParchment, 12, y + 60, 736, 32);
    int line = BlitText(sheet, fonts[n], "font " + std::to_string(n) + " " + kSample, 20, y, demo::kHueWhite);
    BlitText(sheet, fonts[n], kSample, 20, y + line + 2, demo::kHueGold);
    BlitText(sheet, fonts[n], kSample, 20, y + 2 * line + 4, 0);
    BlitText(sheet, fonts[n], kSample, 24, y + 68, demo::kHueInk);
    y += 96;
  }
  return sheet;
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when making or writing something fails and 0 on
// success. Files written before a failure stay in the folder.
int RunGumpSheetCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  std::vector<IdImage> list;
  std::string error;
  if (!MakeDemoGumps(list, error)) {
    fprintf(stderr, "quarn-datawriter gumpsheet: %s\n", error.c_str());
    return 1;
  }
  GumpMap gumps;
  // Moves the pictures out of the list, which is not used again; of two gumps with the same id the
  // later one would win.
  for (IdImage& item : list) gumps[item.id] = std::move(item.image);
  const std::string& folder = args[0];
  for (const auto& [id, gump] : gumps) {
    if (!WritePng(folder + "/gump_" + std::to_string(id) + ".png", ToRgba(gump), true, error)) {
      fprintf(stderr, "quarn-datawriter gumpsheet: %s\n", error.c_str());
      return 1;
    }
  }
  std::vector<std::vector<Image16>> fonts;
  // The chain runs left to right and stops at the first failure, so the fonts exist before
  // FontSheet reads them and error holds the reason of the step that failed.
  if (!MakeDemoFonts(fonts, error) || !WritePng(folder + "/fonts.png", FontSheet(gumps, fonts), false, error) ||
      !WritePng(folder + "/contact.png", ContactSheet(gumps), false, error)) {
    fprintf(stderr, "quarn-datawriter gumpsheet: %s\n", error.c_str());
    return 1;
  }
  printf("%zu gumps written to %s, all of them on contact.png, the fonts on fonts.png\n", gumps.size(), folder.c_str());
  return 0;
}

}  // namespace datawriter
