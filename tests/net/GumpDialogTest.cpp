// Server dialogs from their packets, in the program's window: the controls they make, what the
// screen shows, and the replies and page turns of their buttons.
#include <SDL/SDL.h>
#include <SDL/SDL_net.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "NetTestSupport.h"
#include "datawriter/ClilocWriter.h"
#include "datawriter/GumpWriter.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/GUIHandler.h"
#include "gui/Label.h"
#include "gui/MultiLabel.h"
#include "gui/RootInput.h"
#include "gui/TextTestSupport.h"
#include "loaders/ClilocLoader.h"
#include "loaders/ImageFiles.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/GumpBuilder.h"
#include "testshard/LoginPlay.h"
#include "testshard/TestShard.h"
#include "testshard/TradePackets.h"

using guitest::Frame;
using nettest::Hex;
using testshard::Bytes;

namespace {

constexpr uint32_t kSerial = 0x11223344;
constexpr uint32_t kGumpId = 0x55;
const std::vector<int> kBlack = {0, 0, 0};
const std::vector<int> kRed = {248, 0, 0};
const std::vector<int> kGreen = {0, 248, 0};
const std::vector<int> kBlue = {0, 0, 248};
const std::vector<int> kWhite = {248, 248, 248};

// The program's window with the dialogs' gumps and fonts, and a client.
class GumpWindow : public guitest::WidgetDrawTest {
 protected:
  void SetUp() override {
    guitest::WidgetDrawTest::SetUp();
    if (IsSkipped()) return;
    // The border 5054..5062: blue corners and edges around a white centre; the button red,
    // pressed green.
    files_.gumps.SetCount(5100);
    for (int piece = 0; piece < 9; ++piece) AddGump(5054 + piece, 10, 10, piece == 4 ? 0x7FFF : 0x001F);
    AddGump(4005, 20, 20, 0x7C00);
    AddGump(4007, 20, 20, 0x03E0);
    files_.Open();
  }
  void TearDown() override {
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    pClilocLoader.DeInit();
    USE_CLILOCS = 1;
    guitest::WidgetDrawTest::TearDown();
  }
  void AddGump(int id, int width, int height, uint16_t colour) {
    const datawriter::Image16 image(width, height, colour);
    files_.gumps.Add(uint32_t(id), datawriter::EncodeGump(image), datawriter::GumpExtra(image));
  }
  // The newest top-level control when it is a container that came after `before` controls.
  static GUI::Container* NewDialog(size_t before) {
    if (pGUIHandler.Controls().size() == before) return nullptr;
    auto* dialog = pGUIHandler.Controls().rbegin()->second;
    return dialog->GetType() == GUI::kTypeContainer ? static_cast<GUI::Container*>(dialog) : nullptr;
  }
  static GUI::Control* Child(GUI::Container* dialog, int32_t id) { return dialog->GetControl(id); }

  nettest::SettingsGuard settings_;
  ImageFiles files_;
  guitest::TestFonts fonts_;
};

// Dialogs that come from the fake network.
class GumpDialog : public GumpWindow {
 protected:
  void SetUp() override {
    GumpWindow::SetUp();
    if (IsSkipped()) return;
    SERVER = "login.test";
    ReplaceClient(new cClient(nettest::RecordError));
    network_.sent.clear();
  }
  // The dialog that the packet made; null when none was made.
  GUI::Container* Receive(const std::string& layout, const std::vector<std::u16string>& texts = {}, int32_t x = 50,
                          int32_t y = 60) {
    const size_t before = pGUIHandler.Controls().size();
    network_.Deliver(testshard::GumpPacket(kSerial, kGumpId, x, y, layout, texts));
    pClient->Poll();
    return NewDialog(before);
  }

  nettest::FakeNetwork network_;
};

TEST_F(GumpDialog, AReplyButtonAnswersTheServerAndClosesTheDialog) {
  testing::internal::CaptureStdout();
  GUI::Container* dialog = Receive("{ page 0 }{ resizepic 0 0 5054 200 100 }{ button 10 10 4005 4007 1 0 7 }");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[GumpDialog (Size: 95, ID: 287454020, GumpID: 85, Position(50, 60))]\n");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dialogSerial, kSerial);
  EXPECT_EQ(dialog->gumpId, kGumpId);
  EXPECT_EQ(dialog->flags, GUI::Control::kDefaultFlags);
  EXPECT_EQ(dialog->GetCurrentPage(), 1);
  EXPECT_EQ(std::vector<int32_t>({dialog->x, dialog->y, dialog->width, dialog->height}),
            std::vector<int32_t>({50, 60, 200, 100}));
  ASSERT_EQ(dialog->Children().size(), 2u);
  auto* border = Child(dialog, 1);
  auto* button = static_cast<GUI::Button*>(Child(dialog, 2));
  ASSERT_EQ(border->GetType(), GUI::kTypeBorder);
  ASSERT_EQ(button->GetType(), GUI::kTypeButton);
  EXPECT_EQ(border->flags, 0);
  EXPECT_EQ(button->flags, 0);
  EXPECT_EQ(button->reply, 1);
  EXPECT_EQ(button->replyId, 7);
  EXPECT_EQ(button->pageButton, 0);
  EXPECT_EQ(button->onClick, GumpButtonClicked);
  EXPECT_EQ(button->GetGump(GUI::Button::kMouseOver), 4005);
  EXPECT_EQ(button->GetClickMessage().type, gui_message::kClose);

  DrawFrame();
  Frame frame;
  EXPECT_EQ(frame.At(52, 62), kBlue);     // the border's corner
  EXPECT_EQ(frame.At(150, 110), kWhite);  // its centre
  EXPECT_EQ(frame.At(65, 75), kRed);      // the button
  EXPECT_TRUE(frame.InkOnlyIn(50, 61, 250, 161, kBlack));  // drawn a row lower, as every control

  testing::internal::CaptureStderr();
  guitest::OfferClick(65, 75);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(network_.sent, Hex("B1 0017 11223344 00000055 00000007 00000000 00000000"));
  EXPECT_TRUE(pGUIHandler.Controls().empty());
  EXPECT_EQ(nettest::Count(log, "CLOSE\n"), 1u) << log;
  DrawFrame();
  EXPECT_FALSE(Frame().InkIn(0, 0, WIDTH, HEIGHT, kBlack));
}

TEST_F(GumpDialog, APageButtonTurnsThePageAndSendsNothing) {
  GUI::Container* dialog =
      Receive("{BUTTON 10 10 4005 4007 0 2 0}{PAGE 1}{gumppic 40 10 4005}{page 2}{gumppic 40 10 4007}");
  ASSERT_NE(dialog, nullptr);
  auto* button = static_cast<GUI::Button*>(Child(dialog, 1));
  EXPECT_EQ(button->reply, 0);
  EXPECT_EQ(button->pageButton, 1);
  EXPECT_EQ(button->destinationPage, 2);
  EXPECT_EQ(std::vector<int32_t>({button->page, Child(dialog, 2)->page, Child(dialog, 3)->page}),
            std::vector<int32_t>({0, 1, 2}));
  DrawFrame();
  EXPECT_EQ(Frame().At(95, 75), kRed);

  testing::internal::CaptureStderr();
  guitest::OfferClick(65, 75);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(network_.sent.empty());
  EXPECT_EQ(dialog->GetCurrentPage(), 2);
  EXPECT_NE(log.find("PAGE\nUFF\n"), std::string::npos) << log;
  DrawFrame();
  Frame frame;
  EXPECT_EQ(frame.At(95, 75), kGreen);
  EXPECT_EQ(frame.At(65, 75), kRed);  // the button is on every page
}

TEST_F(GumpDialog, TextsAreLabelsOfFontThreeAndAnEmptyOneIsABlank) {
  testing::internal::CaptureStderr();
  GUI::Container* dialog =
      Receive("{text 0 0 0 0}{text 0 20 7 1}{croppedtext 0 40 30 20 0 2}{text 0 60 0 9}{croppedtext 0 80 30 20 7 2}",
              {u"", u"%s%n", u"abcdefgh"});
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->Children().size(), 5u);
  auto label = [&](int32_t id) { return static_cast<GUI::Label*>(Child(dialog, id)); };
  EXPECT_EQ(label(1)->GetText(), " ");
  EXPECT_EQ(label(2)->GetText(), "%s%n");
  EXPECT_EQ(label(3)->GetText(), "abc");
  EXPECT_EQ(label(3)->GetHue(), 1);  // hue 0 becomes 1 in a cropped text
  EXPECT_EQ(label(4)->GetText(), "");  // no such text
  EXPECT_EQ(label(2)->GetFont(), guitest::TestFonts::kUniform);
  EXPECT_NE(log.find("label:   0x0\nlabel: %s%n 0x7\n"), std::string::npos) << log;

  DrawFrame();
  Frame frame;
  EXPECT_EQ(frame.At(55, 88), kRed);  // "%s%n" in hue 7
  // "abc" in hue 7, cropped to 30 pixels.
  EXPECT_EQ(frame.At(75, 148), kRed);
  EXPECT_FALSE(frame.InkIn(80, 140, 200, 160, kBlack));
}

TEST_F(GumpDialog, TheDialogGrowsToHoldItsControlsInEitherDirection) {
  const struct {
    std::string layout;
    int32_t width, height;
  } kCases[] = {
      {"{resizepic 150 0 5054 100 50}", 250, 100},
      {"{resizepic 0 120 5054 30 30}", 100, 150},
      {"{gumppic 10 10 4005}{resizepic 10 10 5054 90 90}", 100, 100},
      {"{resizepic -50 -50 5054 10 10}", 100, 100},
  };
  for (const auto& c : kCases) {
    GUI::Container* dialog = Receive(c.layout);
    ASSERT_NE(dialog, nullptr) << c.layout;
    EXPECT_EQ(dialog->width, c.width) << c.layout;
    EXPECT_EQ(dialog->height, c.height) << c.layout;
  }
  DrawFrame();
  // The first dialog's border reaches to 250 wide.
  EXPECT_EQ(Frame().At(50 + 245, 62), kBlue);
}

TEST_F(GumpDialog, CheckertransDimsOnlyTheControlsBeforeIt) {
  GUI::Container* dialog =
      Receive("{gumppic 0 0 4005}{gumppic 30 0 4005}{checkertrans 0 0 100 100}{gumppic 60 0 4005}");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::vector<int>({Child(dialog, 1)->GetAlpha(), Child(dialog, 2)->GetAlpha(), Child(dialog, 3)->GetAlpha()}),
            std::vector<int>({120, 120, 255}));
  DrawFrame();
  Frame frame;
  ExpectColour(frame, 55, 65, {248 * 120 / 255, 0, 0});
  ExpectColour(frame, 85, 65, {248 * 120 / 255, 0, 0});
  ExpectColour(frame, 115, 65, kRed);
}

TEST_F(GumpDialog, LocalisedHtmlIsShownOnlyWithLocalisedMessages) {
  datawriter::ClilocWriter cliloc;
  cliloc.Add(1000, "<BASEFONT COLOR=#FF0000>Hello</BASEFONT>");
  pClilocLoader.Read(cliloc.Bytes());
  const std::string layout = "{xmfhtmlgump 0 0 200 50 1000 0 0}{xmfhtmlgumpcolor 0 20 200 50 1000 0 0 32767}";
  testing::internal::CaptureStderr();
  GUI::Container* shown = Receive(layout);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->Children().size(), 2u);
  auto* html = static_cast<GUI::cMultiLabel*>(Child(shown, 1));
  ASSERT_EQ(html->GetType(), GUI::kTypeMultiLabel);
  ASSERT_EQ(html->Labels().size(), 1u);
  EXPECT_EQ(html->Labels()[0]->GetText(), "Hello");
  EXPECT_NE(log.find("xmfhtmlgumpcolor: 0x7fff\n"), std::string::npos) << log;
  DrawFrame();
  EXPECT_TRUE(Frame().InkIn(50, 60, 110, 76, kBlack));

  pGUIHandler.Reset();
  USE_CLILOCS = 0;
  GUI::Container* hidden = Receive(layout);
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->Children().empty());
  // An HTML text that does not parse, like an empty one, makes nothing either.
  USE_CLILOCS = 1;
  EXPECT_TRUE(Receive("{htmlgump 0 0 100 100 5 0 0}{xmfhtmlgump 0 0 100 100 4 0 0}")->Children().empty());
}

TEST_F(GumpDialog, TwoPacketsForOneSerialMakeTwoDialogs) {
  GUI::Container* first = Receive("{gumppic 0 0 4005}");
  GUI::Container* second = Receive("{gumppic 0 0 4007}", {}, 300, 60);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(pGUIHandler.Controls().size(), 2u);
  DrawFrame();
  Frame frame;
  EXPECT_EQ(frame.At(55, 65), kRed);
  EXPECT_EQ(frame.At(305, 65), kGreen);
}

// Every text takes its full length from the packet, whatever of it is kept, so the next one
// reads right; a packet cut inside its layout or its texts makes no dialog.
TEST_F(GumpDialog, TextsTakeTheirWholeLengthAndACutPacketMakesNoDialog) {
  const std::string layout = "{text 0 0 0 0}{text 0 20 0 1}{text 0 40 0 2}";
  const std::vector<std::u16string> texts = {std::u16string(5000, u'w'), std::u16string(u"ab\0cd", 5), u"next"};
  GUI::Container* dialog = Receive(layout, texts);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->Children().size(), 3u);
  auto text = [&](int32_t id) { return static_cast<GUI::Label*>(Child(dialog, id))->GetText(); };
  EXPECT_EQ(text(1), std::string(4095, 'w'));
  EXPECT_EQ(text(2), "ab");
  EXPECT_EQ(text(3), "next");

  const Bytes whole = testshard::GumpPacket(kSerial, kGumpId, 0, 0, layout, texts);
  const size_t textsAt = 21 + layout.size();
  for (size_t cut : {size_t(21) + 5, textsAt + 1, whole.size() - 2}) {
    Bytes packet(whole.begin(), whole.begin() + long(cut));
    packet[1] = uint8_t(cut >> 8);
    packet[2] = uint8_t(cut);
    const size_t before = pGUIHandler.Controls().size();
    testing::internal::CaptureStderr();
    network_.Deliver(packet);
    pClient->Poll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pGUIHandler.Controls().size(), before) << cut;
    EXPECT_NE(log.find("NET | Packet 0xB0"), std::string::npos) << log;
  }
}

// Positions and sizes near the ends of the 32-bit range are drawn and tested for hits without
// overflow.
TEST_F(GumpDialog, HugePositionsAndSizesAreDrawnAndClickedSafely) {
  const std::string max = std::to_string(INT_MAX), min = std::to_string(INT_MIN);
  GUI::Container* dialog = Receive("{resizepic " + max + " " + max + " 5054 100 100}{button " + min + " " + min +
                                       " 4005 4007 1 0 1}{gumppic " + max + " " + min + " 4005}{text " + max + " " +
                                       min + " 0 0}{textentry " + min + " 0 " + max + " " + max + " 0 1 0}",
                                   {u"x"}, INT_MAX, INT_MIN);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Children().size(), 5u);
  // A field that reaches past the end of the range, under the mouse.
  ASSERT_NE(Receive("{textentry 10 10 " + max + " " + max + " 0 1 0}{htmlgump 0 0 " + min + " " + min + " 0 0 1}",
                    {u"x"}, 0, 0),
            nullptr);
  // The mouse is on the screen, wherever the dialog's controls are.
  for (const gui_message& m : {guitest::Press(639, 479), guitest::Release(0, 0), guitest::Press(0, 0),
                               guitest::Motion(320, 240, 32767, -32768, 1), guitest::Release(320, 240)}) {
    guitest::Offer(m);
  }
  DrawFrame();
  EXPECT_TRUE(network_.sent.empty());
}

// Dialogs of the loopback test shard, answered over a real connection.
class GumpDialogOnShard : public GumpWindow {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDLNet_Init(), 0); }
  static void TearDownTestSuite() { SDLNet_Quit(); }
  void SetUp() override {
    GumpWindow::SetUp();
    if (IsSkipped()) return;
    SERVER = "127.0.0.1";
    PORT = shard_.Port();
    ReplaceClient(new cClient(nettest::RecordError));
    ASSERT_TRUE(testshard::AcceptAccountLogin(shard_)) << shard_.Error();
  }
  // Sends the dialog and polls the client until it shows it, then draws it once, so that its
  // buttons take their gumps' size.
  GUI::Container* Show(const std::string& layout) {
    const size_t before = pGUIHandler.Controls().size();
    if (!shard_.Send(testshard::GumpPacket(kSerial, kGumpId, 50, 60, layout, {}))) return nullptr;
    for (int i = 0; i < 5000 && pGUIHandler.Controls().size() == before; ++i) {
      pClient->Poll();
      SDL_Delay(1);
    }
    DrawFrame();
    return NewDialog(before);
  }

  testshard::TestShard shard_;
};

TEST_F(GumpDialogOnShard, TheShardHearsTheReplyAndNothingOfAPageTurn) {
  ASSERT_NE(Show("{BUTTON 10 10 4005 4007 0 2 0}{button 40 10 4005 4007 1 0 7}"), nullptr);
  guitest::OfferClick(65, 75);
  // The next packet the shard hears is the status request that follows the page turn.
  pClient->RequestStatus(0x1234, 0);
  testshard::ClientPacket packet;
  ASSERT_TRUE(shard_.ReadPacket(&packet)) << shard_.Error();
  EXPECT_EQ(packet.Id(), 0x34);
  guitest::OfferClick(95, 75);
  ASSERT_TRUE(shard_.Expect(0xB1, &packet)) << shard_.Error();
  EXPECT_EQ(packet.bytes, Hex("B1 0017 11223344 00000055 00000007 00000000 00000000"));
  EXPECT_TRUE(pGUIHandler.Controls().empty());
}

}  // namespace

namespace {

// The budget holds without data files or a display too: the sizes asked for are counted.
TEST(GumpBudget, PastThePixelBudgetNoFurtherControlIsMade) {
  pGUIHandler.Reset();
  guitest::TestFonts fonts;
  const std::string wide(800, 'w');  // 8000 x 16 pixels in font 3
  const struct {
    std::string layout;
    size_t children;
  } kCases[] = {
      // 4096 x 4096 is the whole budget: one pixel more is refused, and so is all after it.
      {"{gumppictiled 0 0 4096 4096 1}{gumppictiled 0 0 1 1 1}{gumppic 0 0 1}", 1},
      {"{page 1}" + [] {
         std::string many;
         for (int i = 0; i < 3000; ++i) many += "{resizepic 0 0 1 4096 2048}";
         return many;
       }(),
       2},
      {std::string(), 0},
  };
  for (const auto& c : kCases) {
    testing::internal::CaptureStderr();
    std::unique_ptr<GUI::Container> dialog(BuildGumpDialog({7, 8, 0, 0}, ParseGumpLayout(c.layout), {}));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dialog->Children().size(), c.children);
    EXPECT_EQ(nettest::Count(log, "Gump dialog 0x00000007: its images and texts would fill more than 16777216 pixels"),
              c.children ? 1u : 0u)
        << log;
  }
  std::string labels;
  for (int i = 0; i < 1000; ++i) labels += "{croppedtext 0 0 100000 16 0 0}{htmlgump 0 0 100000 100 0 0 0}";
  testing::internal::CaptureStderr();
  std::unique_ptr<GUI::Container> dialog(BuildGumpDialog({7, 8, 0, 0}, ParseGumpLayout(labels), {wide}));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dialog->Children().size(), 16777216u / (8000 * 16));
}

}  // namespace
