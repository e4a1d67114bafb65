#pragma once

#include <cstdint>

// The catalogue of the art that the program's own screens find in the demo world: gumps, the
// items they show and the hues they offer. Where the game's own data files have a gump of the
// same purpose, the demo uses its number, so the screens also look right over those files; the
// rest lie in the demo's own range 45000 to 45999. The README's section on the demo world
// holds the same table for script writers.
//
// Nine-piece borders are nine consecutive gumps: +0 top-left, +1 top edge, +2 top-right,
// +3 left edge, +4 centre, +5 right edge, +6 bottom-left, +7 bottom edge, +8 bottom-right. The
// edges and the centre repeat without seams. Buttons are three consecutive gumps: normal,
// mouse-over, pressed; check boxes and other toggles two: off, on. Push buttons are frames
// whose inside is transparent: the caption is a label placed beneath the button.
namespace datawriter::demo {

// Nine-piece borders, by their first gump.
constexpr int kBorderPanel = 45000;      // dark stone in a gilded moulding: windows, lists (corners 16)
constexpr int kBorderParchment = 45010;  // parchment with an inked rule: journal, notes (corners 12)
constexpr int kBorderInset = 45020;      // a sunken dark field: input fields, list boxes (corners 6)
constexpr int kBorderSelection = 45030;  // the amber bar behind a selected list entry (corners 6)
constexpr int kBorderMenu = 45040;       // a dark plate with a thin gold line: menus, pop-ups (corners 8)
// The backgrounds that the game's server dialogs name.
constexpr int kBorderScroll = 2600;       // parchment framed in dark wood
constexpr int kBorderBlack = 2620;        // black with a grey rule
constexpr int kBorderParchmentFrame = 3500;
constexpr int kBorderGreyFrame = 5054;
constexpr int kBorderGreyStone = 9200;
constexpr int kBorderStoneWall = 9250;
constexpr int kBorderBlackStone = 9270;
constexpr int kBorderPaper = 9300;
constexpr int kBorderCream = 9350;

// Whole screens and windows.
constexpr int kLoginBackdrop = 45100;  // 640 x 480: the game's title over a landscape at dusk
constexpr int kDialog = 45101;         // 300 x 140: a question and two buttons (quit, delete)
constexpr int kStatusBar = 45102;      // 200 x 66: the player's name and three bars
constexpr int kVendorBuy = 45103;      // 260 x 360
constexpr int kVendorSell = 45104;     // 260 x 360

// Push buttons (normal, mouse-over, pressed) and the opaque plates that may lie under them.
constexpr int kButtonLarge = 45200;   // 140 x 32
constexpr int kButtonMedium = 45203;  // 100 x 26
constexpr int kButtonSmall = 45206;   // 64 x 22
constexpr int kButtonClose = 45209;   // 18 x 18, a cross
constexpr int kButtonBackpack = 45212;  // 28 x 28, a backpack: the paperdoll's button for it
constexpr int kPlateLarge = 45220, kPlateMedium = 45221, kPlateSmall = 45222;
// Toggles (off, on).
constexpr int kWarModeToggle = 45230;  // 30 x 30: peace (a sheathed sword), war (crossed swords)
constexpr int kSwatchFrame = 45240;    // 22 x 22 ring around a colour swatch: unselected, selected
constexpr int kTradeCheck = 45242;     // 20 x 20: not accepted, accepted
constexpr int kCheckBox = 210;         // 18 x 18, two gumps
constexpr int kRadioButton = 208;      // 18 x 18, two gumps
// The game's round buttons of server dialogs (normal, mouse-over, pressed; 30 x 22).
constexpr int kRoundNext = 4005, kRoundPrevious = 4014, kRoundCancel = 4017;

// Scroll bars: vertical ones 16 wide, horizontal ones 16 high. The tracks are one column (one
// row) repeated, so that they may be stretched.
constexpr int kScrollTrackV = 45300, kScrollThumbV = 45301;  // 16 x 64, 16 x 24
constexpr int kScrollUp = 45302, kScrollDown = 45305;        // 16 x 16, three states
constexpr int kScrollTrackH = 45310, kScrollThumbH = 45311;  // 64 x 16, 24 x 16
constexpr int kScrollLeft = 45312, kScrollRight = 45315;     // 16 x 16, three states
// The arrows of scrollable HTML labels: up normal, up pressed, down normal, down pressed (15 x 20).
constexpr int kHtmlScrollUp = 250, kHtmlScrollDown = 252;

// The status bar's strips, 4 x 8, to be tiled to the width of a value.
constexpr int kBarHits = 45320, kBarMana = 45321, kBarStamina = 45322;
// Where kStatusBar holds the name and its bars (x, y of the first bar; the others below).
constexpr int kStatusNameX = 9, kStatusNameY = 6, kStatusNameWidth = 182, kStatusNameHeight = 16;
constexpr int kStatusBarX = 32, kStatusBarY = 26, kStatusBarSpacing = 11, kStatusBarWidth = 156,
              kStatusBarHeight = 8;

// Containers, with the area the items lie in (left, top, right, bottom).
constexpr int kBackpackGump = 0x3C;  // 230 x 204
constexpr int kBackpackArea[4] = {44, 65, 186, 159};
constexpr int kBagGump = 0x3D;  // 170 x 160
constexpr int kBagArea[4] = {29, 34, 137, 128};
constexpr int kWoodenChestGump = 0x49;  // 180 x 196
constexpr int kWoodenChestArea[4] = {18, 105, 162, 178};

// The paperdoll: its window (262 x 324; the figure at kPaperdollFigureX, Y; the name plate's
// area), and the figures (200 x 250). Worn items are gumps 50000 (male) or 60000 (female) plus
// the item's animation id, painted in the figure's frame.
constexpr int kPaperdoll = 0x07D0;
constexpr int kPaperdollFigureX = 8, kPaperdollFigureY = 19;
constexpr int kPaperdollNameArea[4] = {20, 280, 242, 302};
constexpr int kBodyMale = 12, kBodyFemale = 13;
constexpr int kMaleEquipment = 50000, kFemaleEquipment = 60000;

// Secure trade: the window (290 x 230), its two boxes (left, top, right, bottom) and where the
// two kTradeCheck marks go.
constexpr int kTradeWindow = 0x0866;
constexpr int kTradeOwnBox[4] = {14, 50, 140, 170}, kTradeOtherBox[4] = {150, 50, 276, 170};
constexpr int kTradeOwnCheckX = 20, kTradeOtherCheckX = 250, kTradeCheckY = 184;
// The vendor windows' list and the line of their total (left, top, right, bottom).
constexpr int kVendorList[4] = {24, 62, 236, 268}, kVendorTotal[4] = {24, 278, 236, 300};

// The spellbook: the open book (380 x 240), the tabs of circles 1 to 8 (26 x 22 each) and the
// corners that turn the pages (30 x 30).
constexpr int kSpellbook = 0x08AC;
constexpr int kSpellbookCircle1 = 0x08B1;
constexpr int kSpellbookPageLeft = 0x08BB, kSpellbookPageRight = 0x08BC;

// Items of the demo, with the animation id that names their equipment gumps.
struct WearableItem {
  uint16_t item;
  uint16_t animation;
  uint8_t layer;
  const char* name;
};
constexpr WearableItem kWearables[] = {
    {0x1517, 901, 5, "shirt"},          {0x1539, 902, 4, "long pants"},     {0x1713, 903, 6, "floppy hat"},
    {0x0F5E, 904, 1, "broadsword"},     {0x0E75, 905, 21, "backpack"},      {0x203B, 910, 11, "short hair"},
    {0x203C, 911, 11, "long hair"},     {0x203D, 912, 11, "ponytail"},      {0x2044, 913, 11, "mohawk"},
    {0x203F, 920, 16, "short beard"},   {0x2040, 921, 16, "goatee"},
};
// Other items with art: gold coins (one, a few, a pile), a bag, and a white swatch that an
// item picture tints with a hue, for the colour pickers.
constexpr uint16_t kGoldCoin = 0x0EED;
constexpr uint16_t kBagItem = 0x0E76;
constexpr uint16_t kSwatchItem = 0x3FF0;  // 18 x 18

// Hues the character creation offers, at the numbers the game's servers accept.
constexpr int kSkinHueFirst = 1002, kSkinHueLast = 1058;
constexpr int kHairHueFirst = 1102, kHairHueLast = 1149;
// Text hues: the speech grey, white, and the demo's gold, ink and red.
constexpr int kHueSpeech = 946, kHueWhite = 1153;
constexpr int kHueGold = 2990, kHueInk = 2991, kHueRed = 2992;

}  // namespace datawriter::demo
