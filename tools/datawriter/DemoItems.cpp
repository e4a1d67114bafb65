/*
 * Describes the demo's items and draws their pictures. AddDemoItemTiles writes names, flags,
 * layers and animation ids into the tile data, and AddDemoItemArt adds the art under the same item
 * numbers, so a new item with a picture needs an entry in both. The hair and beard entries get
 * tile data only.
 */
#include "datawriter/DemoItems.h"

#include "datawriter/ArtWriter.h"
#include "datawriter/Canvas.h"
#include "datawriter/DemoGumpIds.h"
#include "datawriter/Icons.h"
#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter {

namespace {

using namespace materials;
using namespace shapes;

// Tile flags as the game's tile data holds them.
constexpr uint32_t kWeapon = 0x2, kStackable = 0x800, kContainer = 0x200000, kWearable = 0x400000;
constexpr Rgb kDark{18, 12, 8};

TileDataStaticEntry Item(const char* name, uint32_t flags, uint8_t weight, uint8_t layer = 0, uint16_t animation = 0) {
  TileDataStaticEntry entry;
  entry.name = name;
  entry.flags = flags;
  entry.weight = weight;
  entry.layer = layer;
  entry.animation = animation;
  entry.height = 1;
  return entry;
}

// Fills the shape grown by one pixel in the dark colour, then the shape itself over it, which
// leaves a dark outline. Shapes should therefore keep a pixel free at the canvas edge, as the
// shirt does with x from 1 to 29 on a width of 30.
template <class Shape>
void Cloth(Canvas& c, const Shape& shape, Rgb color) {
  c.Fill(Grow(shape, 1), [](const ShapePixel&) { return kDark; });
  c.Fill(shape, [color](const ShapePixel& p) {
    // The noise is sampled four times as densely across as down, which draws it out into upright
    // streaks like a weave.
    return color * Light(p, Dome(p.Depth(), 4)) * (0.92f + 0.12f * Noise(p.x * 2, p.y * 0.5f, 2, 0, 501));
  });
}

Canvas ShirtArt() {
  Canvas c(30, 28);
  Cloth(c, Polygon({{9, 2}, {21, 2}, {29, 9}, {25, 14}, {23, 12}, {23, 27}, {7, 27}, {7, 12}, {5, 14}, {1, 9}}),
        Rgb{232, 226, 206});
  c.Fill(Polygon({{12, 2}, {18, 2}, {15, 7}}), [](const ShapePixel&) { return Rgb{120, 110, 96}; });
  return c;
}

Canvas PantsArt() {
  Canvas c(22, 34);
  Cloth(c, Polygon({{3, 1}, {19, 1}, {21, 33}, {13, 33}, {11, 12}, {9, 33}, {1, 33}}), Rgb{184, 168, 128});
  c.Fill(Box(3, 1, 19, 4, 0), [](const ShapePixel& p) { return Rgb{140, 100, 64} * Light(p, Moulding(p.Depth(), 3)); });
  return c;
}

Canvas HatArt() {
  Canvas c(30, 20);
  Cloth(c, Ellipse(15, 14, 14, 5), Rgb{150, 142, 104});
  // The crown is cut off at y = 14, the middle of the brim, and is drawn second so that it stands
  // in front of the brim's far half.
  Cloth(c, Intersect(Ellipse(15, 11, 8, 9), Box(0, 0, 30, 14, 0)), Rgb{150, 142, 104});
  return c;
}

Canvas BagArt() {
  Canvas c(24, 26);
  Cloth(c, Union(Ellipse(12, 17, 11, 9), Polygon({{8, 4}, {16, 4}, {19, 12}, {5, 12}})), Rgb{150, 112, 70});
  c.Fill(Capsule(7, 7, 17, 7, 1.2f, 1.2f), [](const ShapePixel&) { return Rgb{200, 170, 110}; });
  return c;
}

// White with a dark rim: an item picture tinted by a hue shows the hue's colour.
Canvas SwatchArt() {
  Canvas c(18, 18);
  c.Fill(Box(0, 0, 18, 18, 3), [](const ShapePixel& p) { return p.Depth() < 1 ? Rgb{40, 40, 40} : Rgb{255, 255, 255}; });
  return c;
}

// The count is a step of pile size, not a number of coins: 1, 2 and 3 draw one, three and six
// coins on canvases 12, 20 and 28 wide. The places are ordered so that the first ones fit the
// smaller canvases.
Canvas Coins(int count) {
  Canvas c(count == 1 ? 12 : count == 2 ? 20 : 28, count == 1 ? 10 : 16);
  const float kPlaces[][2] = {{6, 5}, {13, 10}, {7, 11}, {20, 10}, {14, 6}, {21, 5}};
  int coins = count == 1 ? 1 : count == 2 ? 3 : 6;
  for (int i = 0; i < coins; ++i) icons::Coin(c, kPlaces[i][0], kPlaces[i][1], 4.2f);
  return c;
}

Canvas SwordArt() {
  Canvas c(36, 36);
  icons::Sword(c, 4, 32, 33, 3, 1.6f);
  return c;
}

Canvas BackpackArt() {
  Canvas c(26, 28);
  icons::Backpack(c, {0, 0, 26, 28});
  return c;
}

}  // namespace

void AddDemoItemTiles(TileDataWriter& tiles) {
  for (const demo::WearableItem& item : demo::kWearables) {
    // The layer decides the extra flags: the broadsword on layer 1 gets 0x400002 and the backpack
    // on layer 21 gets 0x600000.
    uint32_t flags = kWearable | (item.layer == 1 ? kWeapon : 0) | (item.layer == 21 ? kContainer : 0);
    tiles.SetStatic(item.item, Item(item.name, flags, item.layer == 1 ? 6 : 1, item.layer, item.animation));
  }
  // The three pile sizes are consecutive items, 0x0EED to 0x0EEF; the loop in AddDemoItemArt must
  // cover the same three.
  for (uint16_t coin = demo::kGoldCoin; coin < demo::kGoldCoin + 3; ++coin) tiles.SetStatic(coin, Item("gold coin", kStackable, 0));
  tiles.SetStatic(demo::kBagItem, Item("bag", kContainer, 1));
  tiles.SetStatic(demo::kSwatchItem, Item("colour swatch", 0, 0));
}

void AddDemoItemArt(IndexWriter& art) {
  // Item pictures are stored 0x4000 above their item number, so the shirt 0x1517 goes to entry
  // 0x5517.
  auto add = [&art](uint16_t item, const Canvas& picture) { art.Add(0x4000u + item, EncodeStaticArt(picture.ToGump())); };
  add(0x1517, ShirtArt());
  add(0x1539, PantsArt());
  add(0x1713, HatArt());
  add(0x0F5E, SwordArt());
  add(0x0E75, BackpackArt());
  for (int i = 0; i < 3; ++i) add(uint16_t(demo::kGoldCoin + i), Coins(i + 1));
  add(demo::kBagItem, BagArt());
  add(demo::kSwatchItem, SwatchArt());
}

}  // namespace datawriter
