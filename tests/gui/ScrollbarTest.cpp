// Scroll bars in the program's window: where the track, the thumb and the arrows go, how
// clicks, arrows and drags move the position, and which changes reach the bar's callback
// through the root's pump.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "RootInput.h"
#include "TextTestSupport.h"
#include "datawriter/GumpWriter.h"
#include "gui/GUIHandler.h"
#include "gui/Scrollbar.h"
#include "loaders/ImageFiles.h"

namespace {

using guitest::Frame;
using guitest::Offer;
using guitest::OfferClick;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Gumps: a grey track, a red thumb 20 x 20, thumbs as long as and longer than a track of 101,
// and green and blue arrows 20 x 15.
enum Gump { kTrack = 1, kThumb = 2, kFullThumb = 3, kLongThumb = 4, kUp = 5, kDown = 8 };
const std::vector<int> kGrey = {128, 128, 128};
const std::vector<int> kRed = {248, 0, 0};
const std::vector<int> kGreen = {0, 248, 0};
const std::vector<int> kBlue = {0, 0, 248};

std::vector<std::pair<int32_t, int32_t>> changes;

int RecordChange(GUI::Scrollbar* bar, int32_t position) {
  changes.push_back({bar->GetId(), position});
  return 0;
}

class ScrollbarTest : public guitest::WidgetDrawTest {
 protected:
  void SetUp() override {
    guitest::WidgetDrawTest::SetUp();
    if (IsSkipped()) return;
    changes.clear();
    files_.gumps.SetCount(11);
    AddGump(kTrack, datawriter::Image16(20, 100, 0x4210));
    AddGump(kThumb, datawriter::Image16(20, 20, 0x7C00));
    AddGump(kFullThumb, datawriter::Image16(20, 101, 0x7C00));
    AddGump(kLongThumb, datawriter::Image16(20, 200, 0x7C00));
    for (int state = 0; state < 3; ++state) {
      AddGump(kUp + state, datawriter::Image16(20, 15, 0x03E0));
      AddGump(kDown + state, datawriter::Image16(20, 15, 0x001F));
    }
    files_.Open();
  }

  void AddGump(int id, const datawriter::Image16& image) {
    files_.gumps.Add(uint32_t(id), datawriter::EncodeGump(image), datawriter::GumpExtra(image));
  }

  GUI::Scrollbar* AddBar(int32_t x, int32_t y, int32_t width, int32_t height, bool vertical, bool arrows = false,
                         int32_t thumb = kThumb) {
    auto* bar = new GUI::Scrollbar(x, y, width, height);
    bar->vertical = vertical;
    bar->showArrows = arrows;
    bar->SetGump(GUI::Scrollbar::kTrack, kTrack);
    bar->SetGump(GUI::Scrollbar::kThumb, thumb);
    for (int state = 0; state < 3; ++state) {
      bar->SetGump(GUI::Scrollbar::kFirstArrow + state, kUp + state);
      bar->SetGump(GUI::Scrollbar::kSecondArrow + state, kDown + state);
    }
    bar->onChange = RecordChange;
    pGUIHandler.AddControl(bar);
    return bar;
  }

  void Drag(int fromX, int fromY, const std::vector<std::pair<int, int>>& path) {
    Offer(guitest::Press(fromX, fromY));
    for (const auto& point : path) Offer(guitest::Motion(point.first, point.second, 0, 0, 1));
    Offer(guitest::Release(path.back().first, path.back().second));
  }

  ImageFiles files_;
};

TEST_F(ScrollbarTest, TheThumbSitsAlongTheTrackByPositionAndATrackClickPagesOnRelease) {
  // 100 high without arrows: a track of 101 and 81 pixels for the thumb to move in.
  GUI::Scrollbar* bar = AddBar(100, 50, 20, 100, true);
  DrawFrame();
  EXPECT_EQ(bar->TrackRect().top, 50);
  EXPECT_EQ(bar->TrackRect().bottom, 151);
  EXPECT_EQ(bar->GetAvailable(), 81);
  struct Place {
    int32_t minimum, position, thumbTop;
  };
  for (const Place& p : {Place{0, 0, 50}, Place{0, 50, 90}, Place{0, 100, 131}, Place{10, 10, 50}}) {
    bar->minimum = p.minimum;
    bar->SetPosition(p.position, false);
    DrawFrame();
    EXPECT_EQ(bar->ThumbRect().top, p.thumbTop) << p.position;
    EXPECT_EQ(bar->ThumbRect().bottom, p.thumbTop + 20) << p.position;
  }
  // The thumb by probe, over the track.
  Frame frame;
  ExpectColour(frame, 110, 60, kRed);
  ExpectColour(frame, 110, 100, kGrey);
  EXPECT_TRUE(changes.empty());

  // A page is a tenth of the range, rounded: 10 for 0..100, at least 1 for 0..4.
  bar->minimum = 0;
  bar->SetPosition(0, false);
  for (int y : {140, 140, 52}) {
    DrawFrame();
    OfferClick(110, y);
  }
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {1, 20}, {1, 10}}));
  bar->maximum = 4;
  bar->SetPosition(0, false);
  DrawFrame();
  changes.clear();
  OfferClick(110, 140);
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));

  // A position from a script is held to the range and reported only when it changed.
  changes.clear();
  bar->SetPosition(1000, true);
  bar->SetPosition(4, true);
  bar->SetPosition(-5, false);
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(bar->GetPosition(), 0);
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));

  testing::internal::CaptureStderr();
  EXPECT_EQ(bar->HandleMessage(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NULL msg in Scrollbar::HandleMessage(gui_message *)\n");
}

TEST_F(ScrollbarTest, ArrowsStepThePositionAndTheTrackLiesBetweenThem) {
  GUI::Scrollbar* bar = AddBar(300, 50, 20, 100, true, true);
  // Never drawn, the arrows have no size and take nothing.
  Offer(guitest::Press(305, 55));
  EXPECT_FALSE(bar->FirstArrow().IsPressed());
  Offer(guitest::Release(305, 55));
  bar->SetPosition(0, false);
  changes.clear();

  DrawFrame();
  EXPECT_EQ(bar->SecondArrow().y, 135);
  EXPECT_EQ(bar->TrackRect().top, 65);
  EXPECT_EQ(bar->TrackRect().bottom, 136);  // one pixel onto the second arrow
  Frame frame;
  ExpectColour(frame, 305, 57, kGreen);
  ExpectColour(frame, 305, 145, kBlue);
  ExpectColour(frame, 305, 70, kRed);

  OfferClick(305, 55);
  EXPECT_TRUE(changes.empty());
  bar->SetPosition(5, false);
  OfferClick(305, 55);
  OfferClick(305, 140);
  OfferClick(305, 140);
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {1, 5}, {1, 6}}));
  // Nothing pumps the arrows' stacks, so nothing may be left on them.
  for (int i = 0; i < 50; ++i) OfferClick(305, 55);
  EXPECT_TRUE(bar->FirstArrow().Messages().Empty());
  EXPECT_TRUE(bar->SecondArrow().Messages().Empty());

  // Across: the arrows at the two ends, the track between them.
  GUI::Scrollbar* across = AddBar(100, 300, 200, 15, false, true);
  across->SetPosition(100, false);
  DrawFrame();
  EXPECT_EQ(across->SecondArrow().x, 280);
  EXPECT_EQ(across->TrackRect().left, 120);
  EXPECT_EQ(across->TrackRect().right, 281);
  EXPECT_EQ(across->ThumbRect().left, 120 + 141);
}

TEST_F(ScrollbarTest, ADragIsReportedOnceAtItsReleaseAndOnlyWhenItMoved) {
  GUI::Scrollbar* bar = AddBar(100, 50, 20, 100, true);
  DrawFrame();
  // The point is taken as the thumb's top, so a drag that began there and comes back there
  // ends where it began.
  Drag(110, 50, {{110, 120}, {110, 90}, {110, 50}});
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(bar->GetPosition(), 0);
  // 70 pixels down the track at 81 / 101 pixels a position.
  Offer(guitest::Press(110, 50));
  Offer(guitest::Motion(110, 120, 0, 0, 1));
  EXPECT_EQ(bar->GetPosition(), 87);
  EXPECT_TRUE(changes.empty());
  Offer(guitest::Release(110, 120));
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 87}}));
  EXPECT_FALSE(bar->IsDragging());
}

TEST_F(ScrollbarTest, DegenerateRangesAndThumbsThatFillTheTrackStayWithinTheRange) {
  struct Case {
    const char* what;
    int32_t minimum, maximum, thumb;
    int32_t draggedDown;  // the position after a drag far down the track
  };
  const Case cases[] = {
      {"thumb as long as the track", 0, 100, kFullThumb, 0},
      {"thumb longer than the track", 0, 100, kLongThumb, 0},
      {"one position", 7, 7, kThumb, 7},
      {"empty range", 5, 4, kThumb, 4},
      {"maximum below the minimum", 10, -5, kThumb, -5},
      {"the whole int32 range", kMin, kMax, kThumb, kMax},
      {"at the top of int32", kMax, kMax, kThumb, kMax},
      {"at the bottom of int32", kMin, kMin, kThumb, kMin},
  };
  for (const Case& c : cases) {
    pGUIHandler.Reset();
    GUI::Scrollbar* bar = AddBar(100, 50, 20, 100, true, false, c.thumb);
    bar->minimum = c.minimum;
    bar->maximum = c.maximum;
    auto within = [&c, bar] {
      return c.minimum <= c.maximum ? c.minimum <= bar->GetPosition() && bar->GetPosition() <= c.maximum
                                    : bar->GetPosition() == c.maximum;
    };
    for (int32_t value : {kMax, kMin, 0}) {
      bar->SetPosition(value, true);
      EXPECT_TRUE(within()) << c.what << " " << value;
    }
    DrawFrame();
    const int thumbY = bar->ThumbRect().top + 1;
    Drag(110, thumbY, {{110, 400}});
    EXPECT_EQ(bar->GetPosition(), c.draggedDown) << c.what;
    DrawFrame();
    Drag(110, bar->ThumbRect().top + 1, {{110, -50}});
    EXPECT_TRUE(within()) << c.what;
    for (int y : {51, 149, 51}) {
      OfferClick(110, y);
      DrawFrame();
      EXPECT_TRUE(within()) << c.what << " click at " << y;
      EXPECT_GE(bar->ThumbRect().top, 50 + std::min(0, bar->GetAvailable())) << c.what;
    }
  }
}

}  // namespace
