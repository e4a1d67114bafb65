// Borders, gump images and item art by probe, and the images' pixel-exact hit tests.
#include <gtest/gtest.h>

#include <vector>

#include "TextTestSupport.h"
#include "datawriter/ArtWriter.h"
#include "datawriter/GumpWriter.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/GUIHandler.h"
#include "gui/Image.h"
#include "gui/ImageArt.h"
#include "gui/InputField.h"
#include "gui/Label.h"
#include "loaders/ImageFiles.h"

namespace {

using guitest::Frame;

// 5-bit colours and how they are drawn.
struct Colour {
  uint16_t value;
  std::vector<int> drawn;
};
const Colour kColours[9] = {
    {0x7C00, {248, 0, 0}},     {0x03E0, {0, 248, 0}},     {0x001F, {0, 0, 248}},
    {0x7FE0, {248, 248, 0}},   {0x7C1F, {248, 0, 248}},   {0x03FF, {0, 248, 248}},
    {0x7FFF, {248, 248, 248}}, {0x4210, {128, 128, 128}}, {0x2108, {64, 64, 64}},
};

class ImageTest : public guitest::WidgetDrawTest {
 protected:
  void AddGump(int id, const datawriter::Image16& image) {
    files_.gumps.Add(uint32_t(id), datawriter::EncodeGump(image), datawriter::GumpExtra(image));
  }

  ImageFiles files_;
};

TEST_F(ImageTest, ABorderDrawsItsNinePiecesAroundACentreFillingTheRest) {
  // Gumps 20..28, each 10 x 10 in a colour of its own.
  files_.gumps.SetCount(40);
  for (int piece = 0; piece < 9; ++piece) AddGump(20 + piece, datawriter::Image16(10, 10, kColours[piece].value));
  files_.Open();
  auto* border = new GUI::Border(100, 100, 20);
  border->width = 200;
  border->height = 100;
  pGUIHandler.AddControl(border);
  DrawFrame();
  Frame frame;
  struct Probe {
    int x, y, piece;
  };
  // Corners 10 x 10 leave a centre of 180 x 80 made of gump +4 repeated.
  for (const Probe& p : {Probe{105, 106, 0}, Probe{200, 106, 1}, Probe{295, 106, 2}, Probe{105, 150, 3},
                         Probe{111, 112, 4}, Probe{200, 150, 4}, Probe{289, 190, 4}, Probe{295, 150, 5},
                         Probe{105, 196, 6}, Probe{200, 196, 7}, Probe{295, 196, 8}}) {
    EXPECT_EQ(frame.At(p.x, p.y), kColours[p.piece].drawn) << p.x << ", " << p.y;
  }
  EXPECT_TRUE(frame.InkOnlyIn(100, 101, 300, 201, {0, 0, 0}));

  // A change of size alone keeps the pieces; setting the gumps builds them again.
  border->width = 100;
  DrawFrame();
  EXPECT_EQ(Frame().At(250, 196), kColours[7].drawn);
  border->SetGump(20);
  DrawFrame();
  EXPECT_TRUE(Frame().InkOnlyIn(100, 101, 200, 201, {0, 0, 0}));
  // Gump 0 draws nothing.
  border->SetGump(0);
  DrawFrame();
  EXPECT_FALSE(Frame().InkIn(100, 100, 300, 201, {0, 0, 0}));
}

TEST_F(ImageTest, AnImageIsHitOnlyOnItsOpaquePixelsAlsoWhenTiled) {
  // 20 x 20 with transparent 5 x 5 corners.
  datawriter::Image16 rounded(20, 20, 0x7C00);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      rounded.At(x, y) = rounded.At(19 - x, y) = rounded.At(x, 19 - y) = rounded.At(19 - x, 19 - y) = 0;
    }
  files_.gumps.SetCount(40);
  AddGump(30, rounded);
  files_.Open();
  auto* image = new GUI::Image(300, 300, 30);
  pGUIHandler.AddControl(image);
  DrawFrame();
  Frame frame;
  EXPECT_EQ(frame.At(310, 311), kColours[0].drawn);
  EXPECT_EQ(frame.At(302, 303), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(image->width, 20);
  struct Hit {
    int x, y;
    bool hit;
  };
  for (const Hit& h : {Hit{302, 302, false}, Hit{317, 302, false}, Hit{302, 317, false}, Hit{317, 317, false},
                       Hit{310, 310, true}, Hit{300, 310, true}}) {
    EXPECT_EQ(image->ContainsPoint(h.x, h.y), h.hit) << h.x << ", " << h.y;
  }
  // Tiled to 40 x 40 it shows the gump four times, but is hit as the single gump.
  image->SetTiled(40, 40);
  image->width = image->height = 40;
  DrawFrame();
  EXPECT_EQ(Frame().At(330, 331), kColours[0].drawn);
  EXPECT_FALSE(image->ContainsPoint(330, 330));
}

TEST_F(ImageTest, ItemArtStandsUprightAndAHueTintsIt) {
  guitest::TestFonts hues;
  // Art 5, that is art id 0x4005: 10 x 20, white over grey.
  datawriter::Image16 art(10, 20, kColours[7].value);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) art.At(x, y) = kColours[6].value;
  files_.art.SetCount(0x4010);
  files_.art.Add(0x4005, datawriter::EncodeStaticArt(art));
  files_.Open();
  auto* plain = new GUI::ImageArt(100, 100, 5);
  auto* hued = new GUI::ImageArt(200, 100, 5);
  hued->hue = guitest::TestFonts::kRamp;  // brightest colour blue 248
  pGUIHandler.AddControl(plain);
  pGUIHandler.AddControl(hued);
  pGUIHandler.AddControl(new GUI::ImageArt(300, 100, 0xC000));  // beyond the art ids: nothing
  DrawFrame();
  Frame frame;
  EXPECT_EQ(frame.At(105, 105), kColours[6].drawn);
  EXPECT_EQ(frame.At(105, 115), kColours[7].drawn);
  ExpectColour(frame, 205, 105, {0, 0, 242}, 3);
  ExpectColour(frame, 205, 115, {0, 0, 124}, 3);
  EXPECT_EQ(plain->width, 10);
  EXPECT_EQ(plain->height, 20);
  EXPECT_FALSE(frame.InkIn(290, 90, 400, 140, {0, 0, 0}));
}

TEST_F(ImageTest, UnknownFontsHuesGumpsAndSizesDrawNothingAndMakeNoGLError) {
  guitest::TestFonts fonts;
  files_.gumps.SetCount(40);
  files_.Open();
  pGUIHandler.AddControl(new GUI::Label("aaa", 10, 10, 0, 9));  // no such font
  pGUIHandler.AddControl(new GUI::Label("aaa", 10, 50, 999, guitest::TestFonts::kUniform));  // no such hue
  auto* button = new GUI::Button(100, 10, 0, 0);
  button->SetGump(GUI::Button::kNormal, 35);
  pGUIHandler.AddControl(button);
  pGUIHandler.AddControl(new GUI::Image(150, 10, 35));
  auto* border = new GUI::Border(200, 10, 31);
  border->width = border->height = 50;
  pGUIHandler.AddControl(border);
  // Field sizes come from server dialogs: heights beyond any texture, of 0 and below, widths below 0.
  for (int32_t height : {1 << 30, 0, -5}) {
    auto* field = new GUI::InputField(300, 10, 50, height, "aaa", 0, guitest::TestFonts::kUniform, 0);
    pGUIHandler.AddControl(field);
    pGUIHandler.SetFocus(field->GetId());
  }
  pGUIHandler.AddControl(new GUI::InputField(400, 10, -20, 16, "aaa", 0, guitest::TestFonts::kUniform, 0));
  while (glGetError() != GL_NO_ERROR) {
  }
  DrawFrame();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  Frame frame;
  EXPECT_EQ(frame.At(15, 58), (std::vector<int>{248, 248, 248}));  // the glyphs' own colour
  EXPECT_FALSE(frame.InkIn(0, 0, 300, 40, {0, 0, 0}));
  EXPECT_FALSE(frame.InkIn(400, 0, 640, 40, {0, 0, 0}));
}

}  // namespace
