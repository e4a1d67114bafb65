// Paperdolls in the program's window, on characters built in code and gumps written by the
// data writer: the layer map and the picture that composing gives, where the picture is hit,
// and the clicks, drags and drops on worn items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RootInput.h"
#include "TextTestSupport.h"
#include "datawriter/GumpWriter.h"
#include "gui/GUIHandler.h"
#include "gui/Paperdoll.h"
#include "loaders/ImageFiles.h"
#include "renderer/CharacterList.h"
#include "support/FakeClock.h"

namespace {

using guitest::Frame;
using guitest::Offer;
using guitest::OfferClick;
using guitest::Wait;
using guitest::TestFonts;

constexpr uint32_t kSerial = 0x1234;
constexpr uint32_t kOther = 0x1235;

std::vector<std::string>& Reports() { return guitest::GameReports::Get(); }

// Gumps: a grey male and a yellow female body 120 x 120; worn items at the picture's top-left
// corner, some of them transparent but for a 10 x 10 block.
struct Block {
  int gump;
  int size;          // a size x size gump, or a block of 10 at (at, at) in a gump of at + 10
  int at;
  uint16_t colour;
};
const Block kGumps[] = {
    {12, 120, -1, 0x4210},    {13, 120, -1, 0x7FE0},
    {50005, 40, -1, 0x7C00},  {60005, 40, -1, 0x7C1F},  // animation 5, on layer 9
    {50006, 60, -1, 0x03E0},  // animation 6, on layer 20, 60 x 60 but its lower two thirds empty
    {50007, 0, 100, 0x001F},  // animation 7: the backpack
    {50008, 0, 60, 0x03E0},   // animation 8, hued
    {50009, 0, 80, 0x7FFF},   // animation 9, in a hue the table lacks
    {50010, 0, 150, 0x7FFF},  // animation 10, on the mount's layer
};

datawriter::Image16 GumpImage(const Block& block) {
  if (block.at < 0) {
    datawriter::Image16 image(block.size, block.size, block.colour);
    // The green one covers only its top 20 rows.
    if (block.gump == 50006)
      for (int y = 20; y < 60; ++y)
        for (int x = 0; x < 60; ++x) image.At(x, y) = 0;
    return image;
  }
  datawriter::Image16 image(block.at + 10, block.at + 10);
  for (int y = block.at; y < block.at + 10; ++y)
    for (int x = block.at; x < block.at + 10; ++x) image.At(x, y) = block.colour;
  return image;
}

class PaperdollTest : public guitest::WidgetDrawTest {
 protected:
  void SetUp() override {
    guitest::WidgetDrawTest::SetUp();
    if (IsSkipped()) return;
    guitest::GameReports::Install();
    files_.gumps.SetCount(60006);
    for (const Block& block : kGumps) {
      const datawriter::Image16 image = GumpImage(block);
      files_.gumps.Add(uint32_t(block.gump), datawriter::EncodeGump(image), datawriter::GumpExtra(image));
    }
    files_.Open();
  }
  void TearDown() override {
    pCharacterList.Clear();
    guitest::WidgetDrawTest::TearDown();
  }

  // Layers 9, 20, 21 (the backpack), 3 (in the blue ramp), 4 (in an unknown hue), 25 (the
  // mount) and 5 (a gump beyond the file); each item's serial is 100 + its layer, its tile id
  // 1000 + its layer.
  cCharacter* Dressed(uint32_t serial, uint16_t body) {
    cCharacter* character = pCharacterList.Add(serial, 0, 0, 0, body);
    character->body = body;
    struct Worn {
      int layer;
      uint16_t animation, hue;
    };
    for (const Worn& worn : {Worn{9, 5, 0}, Worn{20, 6, 0}, Worn{21, 7, 0}, Worn{3, 8, TestFonts::kRamp},
                             Worn{4, 9, 999}, Worn{25, 10, 0}, Worn{5, 30000, 0}}) {
      cEquipEntry* entry = character->AddEquip(worn.layer);
      entry->serial = 100u + uint32_t(worn.layer);
      entry->itemId = uint16_t(1000 + worn.layer);
      entry->animationId = worn.animation;
      entry->hue = worn.hue;
    }
    return character;
  }
  GUI::Paperdoll* AddPaperdoll(int32_t x, int32_t y, cCharacter* character) {
    auto* paperdoll = new GUI::Paperdoll(x, y);
    if (character) paperdoll->Compose(*character);
    pGUIHandler.AddControl(paperdoll);
    return paperdoll;
  }


  TestFonts hues_;
  ImageFiles files_;
};

TEST_F(PaperdollTest, EachPixelOfTheLayerMapNamesTheLayerThatPaintedItLast) {
  GUI::Paperdoll* paperdoll = AddPaperdoll(0, 0, Dressed(kSerial, 400));
  EXPECT_EQ(paperdoll->GetCharacterSerial(), kSerial);
  ASSERT_NE(paperdoll->GetTexture(), nullptr);
  struct Pixel {
    int x, y, layer;
  };
  for (const Pixel& p : {Pixel{30, 30, 9}, Pixel{10, 10, 20}, Pixel{50, 10, 20}, Pixel{45, 30, 0},
                         Pixel{100, 100, 21}, Pixel{65, 65, 3}, Pixel{85, 85, 0}, Pixel{155, 155, 0},
                         Pixel{115, 115, 0}, Pixel{255, 255, 0}}) {
    EXPECT_EQ(paperdoll->LayerAt(p.x, p.y), p.layer) << p.x << ", " << p.y;
  }
}

TEST_F(PaperdollTest, ThePictureShowsTheBodyAndTheItemsInTheirHuesScaledToTheControl) {
  const std::vector<int> grey = {128, 128, 128}, yellow = {248, 248, 0}, red = {248, 0, 0}, magenta = {248, 0, 248},
                         green = {0, 248, 0}, blue = {0, 0, 248}, black = {0, 0, 0};
  // A female body takes its items' gumps from 60000 on, where the file has only animation 5's.
  struct Body {
    uint16_t body;
    std::vector<int> skin, item, topItem, backpack, hued;
  };
  for (const Body& b : {Body{400, grey, red, green, blue, blue}, Body{401, yellow, magenta, magenta, yellow, yellow},
                        Body{200, black, red, green, blue, blue}}) {
    pGUIHandler.Reset();
    pCharacterList.Clear();
    AddPaperdoll(200, 100, Dressed(kSerial, b.body));
    DrawFrame();
    Frame frame;
    ExpectColour(frame, 315, 215, b.skin);
    ExpectColour(frame, 230, 130, b.item);
    ExpectColour(frame, 210, 110, b.topItem);
    ExpectColour(frame, 305, 205, b.backpack);
    ExpectColour(frame, 265, 165, b.hued);  // green pixels in the ramp's colour 31
    ExpectColour(frame, 285, 185, b.skin);
    ExpectColour(frame, 355, 255, black);
  }
  // At half size the picture is drawn scaled, and hits follow it.
  GUI::Paperdoll* half = AddPaperdoll(400, 100, pCharacterList.Get(kSerial));
  half->width = half->height = 128;
  DrawFrame();
  ExpectColour(Frame(), 415, 115, red);
  int layer = 0;
  EXPECT_NE(half->HitLayer(15, 15, layer), nullptr);
  EXPECT_EQ(layer, 9);
  EXPECT_EQ(half->HitLayer(52, 52, layer)->serial, 121u);
}

TEST_F(PaperdollTest, APressIsTakenOnlyOnAWornItemUnderThePoint) {
  GUI::Paperdoll* paperdoll = AddPaperdoll(40, 20, Dressed(kSerial, 400));
  const gui_message onBackpack = guitest::Press(140, 120), onBody = guitest::Press(155, 135),
                    unknownHue = guitest::Press(125, 105);
  EXPECT_EQ(paperdoll->HandleMessage(&onBackpack), 1);
  EXPECT_EQ(paperdoll->HandleMessage(&onBody), 0);
  EXPECT_EQ(paperdoll->HandleMessage(&unknownHue), 0);
  int layer = -1;
  for (const auto& point : std::vector<std::pair<int, int>>{{-1, 5}, {5, -1}, {256, 5}, {5, 256}}) {
    EXPECT_EQ(paperdoll->HitLayer(point.first, point.second, layer), nullptr);
    EXPECT_EQ(layer, 0);
  }
  // With the character gone nothing is hit, and a paperdoll never composed takes nothing.
  pCharacterList.Delete(kSerial);
  EXPECT_EQ(paperdoll->HitLayer(100, 100, layer), nullptr);
  EXPECT_EQ(paperdoll->HandleMessage(&onBackpack), 0);
  GUI::Paperdoll empty(40, 20);
  EXPECT_EQ(empty.HandleMessage(&onBackpack), 0);
}

TEST_F(PaperdollTest, TheBackpackIsClickedButNeverDraggedAndOtherItemsAreDraggedOut) {
  testsupport::FakeClock clock;
  cCharacter* character = Dressed(kSerial, 400);
  GUI::Paperdoll* paperdoll = AddPaperdoll(0, 0, character);
  OfferClick(105, 105);
  Wait(clock, 301);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"single 121"}));

  Reports().clear();
  Offer(guitest::Press(105, 105));
  Offer(guitest::Motion(120, 120, 0, 0, 1));
  Offer(guitest::Release(120, 120));
  Wait(clock, 301);
  EXPECT_TRUE(Reports().empty());
  EXPECT_NE(character->GetEquip(21), nullptr);

  Offer(guitest::Press(30, 30));
  Offer(guitest::Motion(45, 45, 0, 0, 1));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"drag 109 1009"}));
  EXPECT_EQ(character->GetEquip(9), nullptr);
  EXPECT_EQ(paperdoll->LayerAt(30, 30), 0);

  // A release with nothing pressed is no first click: a click right after it is single.
  Reports().clear();
  Offer(guitest::Release(200, 200));
  OfferClick(10, 10);
  Wait(clock, 301);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"single 120"}));
}

TEST_F(PaperdollTest, ADropOnTheBackpackNamesItAndAnywhereElseTheCharacter) {
  cCharacter* character = Dressed(kSerial, 400);
  GUI::Paperdoll* paperdoll = AddPaperdoll(40, 20, character);
  int32_t dropX = -1, dropY = -1, wearer = -1;
  EXPECT_EQ(paperdoll->GetDropTarget(145, 125, &dropX, &dropY, &wearer), 121);
  EXPECT_EQ(dropX, 0);
  EXPECT_EQ(dropY, 0);
  EXPECT_EQ(wearer, -1);
  EXPECT_EQ(paperdoll->GetDropTarget(50, 30, nullptr, nullptr, &wearer), int32_t(kSerial));
  EXPECT_EQ(wearer, int32_t(kSerial));
  // The backpack's pixels without a backpack worn name the character, who is not to wear it.
  wearer = -1;
  character->RemoveEquip(21);
  EXPECT_EQ(paperdoll->GetDropTarget(145, 125, nullptr, nullptr, &wearer), int32_t(kSerial));
  EXPECT_EQ(wearer, -1);
}

TEST_F(PaperdollTest, AnEquipmentChangeOfItsCharacterComposesItAgain) {
  cCharacter* character = Dressed(kSerial, 400);
  GUI::Paperdoll* paperdoll = AddPaperdoll(0, 0, character);
  character->RemoveEquip(21);
  for (uint32_t serial : {kOther, kSerial}) {
    const gui_message changed = {gui_message::kEquipmentChanged, int32_t(serial)};
    pGUIHandler.PostMessage(&changed);
    pGUIHandler.ProcessMessages();
    EXPECT_EQ(paperdoll->LayerAt(100, 100), serial == kSerial ? 0 : 21);
  }
  // Gone, the character leaves the picture as it was.
  character->AddEquip(21)->animationId = 7;
  pCharacterList.Delete(kSerial);
  paperdoll->Recompose();
  EXPECT_EQ(paperdoll->LayerAt(100, 100), 0);
}

}  // namespace
