// The demo world's screen art read back as the program reads it: every gump of the catalogue
// at its size, borders whose pieces fit, controls whose states can be told apart, worn items
// with their gumps, and the hues and fonts the screens use.

#include <gtest/gtest.h>

#include <clocale>

#include "datawriter/DemoGumpIds.h"
#include "datawriter/DemoWorld.h"
#include "loaders/ArtLoader.h"
#include "loaders/FontLoader.h"
#include "loaders/GumpLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/TileDataLoader.h"
#include "support/ScratchDir.h"

namespace {

namespace demo = datawriter::demo;

// The world is written once for the whole suite and the tests only read it, so they can run in any
// order. The gump loader is the suite's own object, not the program's global one.
class DemoScreenArt : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Takes the locale from the environment in place of the default "C", before anything is
    // written.
    setlocale(LC_ALL, "");
    folder_ = new testsupport::ScratchDir;
    std::string error;
    ASSERT_TRUE(datawriter::DemoWorld::Write(folder_->Path(), error)) << error;
    gumps_ = new cGumpLoader;
    gumps_->Init(folder_->File("gumpart.mul"), folder_->File("gumpidx.mul"));
  }
  static void TearDownTestSuite() {
    // The loader goes first, since it was opened on files in the folder.
    delete gumps_;
    delete folder_;
    gumps_ = nullptr;
    folder_ = nullptr;
  }
  static std::pair<int, int> Size(int id) {
    // Zero to begin with, so if the loader leaves them alone for a missing gump, the result
    // matches no size expected here.
    int w = 0, h = 0;
    gumps_->GetGumpSize(id, w, h);
    return {w, h};
  }
  static PixelImage Decoded(int id) {
    PixelImage image;
    // ASSERT cannot be used in a function that returns a value, so a failed decode is recorded
    // with its id and the caller goes on with whatever the image holds.
    EXPECT_TRUE(gumps_->DecodeGump(id, image)) << id;
    return image;
  }
  // The area is left, top, right, bottom, with right and bottom exclusive: {0, 0, 230, 204} just
  // fits a gump of 230 x 204. An empty or inverted area fails, as does one for a gump of size 0.
  static bool Inside(const int* area, int id) {
    auto [w, h] = Size(id);
    return area[0] >= 0 && area[1] >= 0 && area[0] < area[2] && area[1] < area[3] && area[2] <= w && area[3] <= h;
  }

  static testsupport::ScratchDir* folder_;
  static cGumpLoader* gumps_;
};

testsupport::ScratchDir* DemoScreenArt::folder_ = nullptr;
cGumpLoader* DemoScreenArt::gumps_ = nullptr;

struct Sized {
  int id, count, width, height;  // `count` gumps from id on, all of that size
};

TEST_F(DemoScreenArt, EveryGumpOfTheCatalogueIsThereAtItsSize) {
  // A row covers consecutive ids: {kButtonLarge, 3, 140, 32} checks kButtonLarge, +1 and +2.
  // Changing the size of a gump in the writer means changing its row here.
  const Sized kGumps[] = {
      {demo::kLoginBackdrop, 1, 640, 480},  {demo::kDialog, 1, 300, 140},       {demo::kStatusBar, 1, 200, 66},
      {demo::kVendorBuy, 2, 260, 360},      {demo::kButtonLarge, 3, 140, 32},  {demo::kButtonMedium, 3, 100, 26},
      {demo::kButtonSmall, 3, 64, 22},      {demo::kButtonClose, 3, 18, 18},   {demo::kButtonBackpack, 3, 28, 28},
      {demo::kPlateLarge, 1, 140, 32},      {demo::kPlateMedium, 1, 100, 26},  {demo::kPlateSmall, 1, 64, 22},
      {demo::kWarModeToggle, 2, 30, 30},    {demo::kSwatchFrame, 2, 22, 22},   {demo::kTradeCheck, 2, 20, 20},
      {demo::kCheckBox, 2, 18, 18},         {demo::kRadioButton, 2, 18, 18},   {demo::kRoundNext, 3, 30, 22},
      {demo::kRoundPrevious, 3, 30, 22},    {demo::kRoundCancel, 3, 30, 22},   {demo::kScrollTrackV, 1, 16, 64},
      {demo::kScrollThumbV, 1, 16, 24},     {demo::kScrollUp, 6, 16, 16},      {demo::kScrollTrackH, 1, 64, 16},
      {demo::kScrollThumbH, 1, 24, 16},     {demo::kScrollLeft, 6, 16, 16},    {demo::kHtmlScrollUp, 4, 15, 20},
      {demo::kBarHits, 3, 4, 8},            {demo::kBackpackGump, 1, 230, 204}, {demo::kBagGump, 1, 170, 160},
      {demo::kWoodenChestGump, 1, 180, 196}, {demo::kPaperdoll, 1, 262, 324},  {demo::kBodyMale, 2, 200, 250},
      {demo::kTradeWindow, 1, 290, 230},    {demo::kSpellbook, 1, 380, 240},   {demo::kSpellbookCircle1, 8, 26, 22},
      {demo::kSpellbookPageLeft, 2, 30, 30},
  };
  for (const Sized& gump : kGumps)
    for (int id = gump.id; id < gump.id + gump.count; ++id)
      EXPECT_EQ(Size(id), std::make_pair(gump.width, gump.height)) << id;

  // The places the catalogue names lie inside their windows.
  EXPECT_TRUE(Inside(demo::kBackpackArea, demo::kBackpackGump));
  EXPECT_TRUE(Inside(demo::kBagArea, demo::kBagGump));
  EXPECT_TRUE(Inside(demo::kWoodenChestArea, demo::kWoodenChestGump));
  EXPECT_TRUE(Inside(demo::kTradeOwnBox, demo::kTradeWindow));
  EXPECT_TRUE(Inside(demo::kTradeOtherBox, demo::kTradeWindow));
  EXPECT_TRUE(Inside(demo::kVendorList, demo::kVendorBuy));
  EXPECT_TRUE(Inside(demo::kVendorTotal, demo::kVendorSell));
  EXPECT_TRUE(Inside(demo::kPaperdollNameArea, demo::kPaperdoll));
  // The third bar, two spacings below the first, is the lowest, so when it fits, the bars above it
  // fit as well.
  const int lastBar[4] = {demo::kStatusBarX, demo::kStatusBarY + 2 * demo::kStatusBarSpacing,
                          demo::kStatusBarX + demo::kStatusBarWidth,
                          demo::kStatusBarY + 2 * demo::kStatusBarSpacing + demo::kStatusBarHeight};
  EXPECT_TRUE(Inside(lastBar, demo::kStatusBar));
}

TEST_F(DemoScreenArt, BordersAreNinePiecesThatFitTogether) {
  // Each constant is the first of nine consecutive gump ids.
  for (int first : {demo::kBorderPanel, demo::kBorderParchment, demo::kBorderInset, demo::kBorderSelection,
                    demo::kBorderMenu, demo::kBorderScroll, demo::kBorderBlack, demo::kBorderParchmentFrame,
                    demo::kBorderGreyFrame, demo::kBorderGreyStone, demo::kBorderStoneWall, demo::kBorderBlackStone,
                    demo::kBorderPaper, demo::kBorderCream}) {
    SCOPED_TRACE(first);
    auto [corner, cornerHeight] = Size(first);
    // Without this, a border that is missing altogether could pass, since sizes of 0 would all
    // agree with each other.
    ASSERT_GT(corner, 0);
    EXPECT_EQ(cornerHeight, corner);
    // The top piece's width sets the length that the other pieces must share. With corner 8 and
    // edge 16, top and bottom are 16 x 8, the sides 8 x 16 and the centre 16 x 16, so the pieces
    // tile without gaps.
    int edge = Size(first + 1).first;
    // +0 top-left, +1 top, +2 top-right, +3 left, +4 centre, +5 right, +6 bottom-left, +7 bottom, +8 bottom-right
    const std::pair<int, int> kExpected[9] = {{corner, corner}, {edge, corner}, {corner, corner},
                                              {corner, edge},   {edge, edge},   {corner, edge},
                                              {corner, corner}, {edge, corner}, {corner, corner}};
    for (int piece = 0; piece < 9; ++piece) EXPECT_EQ(Size(first + piece), kExpected[piece]) << piece;
    // Only the corners may be cut round: the centre is solid.
    PixelImage centre = Decoded(first + 4);
    // Alpha is the top byte of a pixel. Two opposite corners of the centre piece are probed, the
    // places a rounded cut would reach.
    EXPECT_NE(centre.At(0, 0) >> 24, 0u);
    EXPECT_NE(centre.At(edge - 1, edge - 1) >> 24, 0u);
  }
}

TEST_F(DemoScreenArt, ControlStatesDifferAndPushButtonsAreFramesAroundNothing) {
  // A control's states are consecutive gumps from `first`. `hollow` marks those whose middle is
  // left empty, so that whatever lies behind shows through.
  const struct {
    int first, states;
    bool hollow;
  } kControls[] = {{demo::kButtonLarge, 3, true},    {demo::kButtonMedium, 3, true},  {demo::kButtonSmall, 3, true},
                   {demo::kButtonClose, 3, false},   {demo::kButtonBackpack, 3, false}, {demo::kRoundNext, 3, false},
                   {demo::kRoundPrevious, 3, false}, {demo::kRoundCancel, 3, false},  {demo::kScrollUp, 3, false},
                   {demo::kScrollDown, 3, false},    {demo::kScrollLeft, 3, false},   {demo::kScrollRight, 3, false},
                   {demo::kHtmlScrollUp, 2, false},  {demo::kHtmlScrollDown, 2, false}, {demo::kCheckBox, 2, false},
                   {demo::kRadioButton, 2, false},   {demo::kWarModeToggle, 2, false}, {demo::kSwatchFrame, 2, true},
                   {demo::kTradeCheck, 2, false}};
  for (const auto& control : kControls) {
    SCOPED_TRACE(control.first);
    std::vector<PixelImage> states;
    for (int i = 0; i < control.states; ++i) states.push_back(Decoded(control.first + i));
    // Compares each pair once: for three states 0-1, 0-2 and 1-2.
    for (int a = 0; a < control.states; ++a)
      for (int b = a + 1; b < control.states; ++b) EXPECT_NE(states[a].pixels, states[b].pixels) << a << " " << b;
    for (const PixelImage& state : states) {
      // For a 140 x 32 button this is the pixel at (70, 16).
      uint32_t middle = state.At(state.imageWidth / 2, state.imageHeight / 2);
      // Checked both ways: a hollow control must have a fully clear middle pixel, and any other
      // must have something there.
      EXPECT_EQ(middle == 0, control.hollow);
    }
  }
}

TEST_F(DemoScreenArt, WornItemsHaveTileDataArtAndAGumpOnEachFigure) {
  cTileDataLoader tiles;
  tiles.Init(folder_->File("tiledata.mul"));
  cArtLoader art;
  art.Init(folder_->File("art.mul"), folder_->File("artidx.mul"));
  PixelImage picture;
  for (const demo::WearableItem& item : demo::kWearables) {
    SCOPED_TRACE(item.name);
    TileDataStaticEntry entry;
    // Tile data is looked up by the bare item id, while the art further down needs 0x4000 added to
    // it.
    ASSERT_TRUE(tiles.LoadStaticTileData(item.item, &entry));
    EXPECT_EQ(entry.layer, item.layer);
    EXPECT_EQ(entry.animation, item.animation);
    EXPECT_NE(entry.flags & 0x400000u, 0u);  // wearable
    // A worn item's gump id is the figure's base plus the item's animation number. It has the size
    // of the body gump, so both can be drawn from the same origin and line up.
    EXPECT_EQ(Size(demo::kMaleEquipment + item.animation), Size(demo::kBodyMale));
    // Layer 11 is hair and layer 16 is beard.
    bool beard = item.layer == 16, hair = item.layer == 11;
    // The female figure has a gump for each item but beards, and for those there must be none.
    EXPECT_EQ(gumps_->GumpExists(demo::kFemaleEquipment + item.animation), !beard);
    // Hair and beards are not asked to have item art; they are checked only as tile data and
    // gumps.
    if (!hair && !beard) {
      EXPECT_TRUE(art.DecodeStaticArt(0x4000 + item.item, false, false, picture));
    }
  }
  // The cast is needed because kGoldCoin + 2 is an int, and a braced list in a range-for must have
  // a single type.
  for (uint16_t item : {demo::kGoldCoin, uint16_t(demo::kGoldCoin + 2), demo::kBagItem, demo::kSwatchItem})
    EXPECT_TRUE(art.DecodeStaticArt(0x4000 + item, false, false, picture)) << item;
}

TEST_F(DemoScreenArt, CreationHuesAreRampsThatDiffer) {
  cHueLoader hues;
  hues.Init(folder_->File("hues.mul"));
  // The sum of the three colour bytes, 0 to 765; the top byte is left out.
  auto brightness = [](uint32_t rgba) { return (rgba & 0xFF) + (rgba >> 8 & 0xFF) + (rgba >> 16 & 0xFF); };
  // Both ends of a range are included, so its last hue is tested as well.
  for (auto [first, last] : {std::pair{demo::kSkinHueFirst, demo::kSkinHueLast}, {demo::kHairHueFirst, demo::kHairHueLast}}) {
    for (int hue = first; hue <= last; ++hue) {
      // Stops the test before the null pointer would be used below.
      ASSERT_NE(hues.GetHue(hue), nullptr) << hue;
      // A ramp runs from dark to light, so entry 4 must be darker than the last entry, 31.
      EXPECT_LT(brightness(hues.GetHue(hue)->colors[4]), brightness(hues.GetHue(hue)->colors[31])) << hue;
    }
    // Compares only the two ends of the range at their lightest entry; neighbouring hues are not
    // compared.
    EXPECT_NE(hues.GetHue(first)->colors[31], hues.GetHue(last)->colors[31]);
  }
  // Guards against light and dark text hues being swapped.
  EXPECT_GT(brightness(hues.GetHue(demo::kHueWhite)->colors[31]), brightness(hues.GetHue(demo::kHueInk)->colors[31]));
}

// Spaces have their width and every glyph of a font is a cell of the font's height, so that
// words stand apart and letters share their baseline.
TEST_F(DemoScreenArt, BitmapFontsSpaceTheirWordsAndShareABaseline) {
  cFontLoader fonts;
  fonts.Init(folder_->File("fonts.mul"));
  // The screens use fonts 0 to 4, and each must be present.
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const FontEntry* font = fonts.GetFont(uint16_t(n));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->Glyph(' ')->width, 1);
    // The sample mixes letters that hang below the line (q, j), a capital, a small letter and a
    // full stop. As their cells are equally high, drawing them from one top edge keeps them on one
    // baseline.
    for (uint8_t ch : {'a', 'q', 'A', 'j', '.'}) EXPECT_EQ(font->Glyph(ch)->height, font->maxHeight) << ch;
  }
}

}  // namespace
