// Buttons, toggles, scroll bars and the status bar's strips.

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
using frames::ButtonState;
using frames::Rect;

// The index of a state is also the offset of its gump from the first id of a button, so reordering
// this list would give the pictures to the wrong states.
constexpr ButtonState kStates[] = {ButtonState::kNormal, ButtonState::kOver, ButtonState::kPressed};
constexpr Rgb kDark{18, 12, 8};

Rect Whole(const Canvas& c) { return {0, 0, float(c.Width()), float(c.Height())}; }

// A small square button with a picture: a plate in a metal frame; pressed, the picture sinks.
template <class Picture>
void IconButtons(Gumps& gumps, int first, int w, int h, int frame, const Picture& picture) {
  // Fills three consecutive ids from `first`. `picture` is called last, over the plate and the
  // frame, with the area inside the frame.
  for (int i = 0; i < 3; ++i) {
    Canvas c(w, h);
    frames::ButtonPlate(c, Whole(c));
    frames::ButtonFrame(c, Whole(c), frame, kStates[i]);
    // Moves the picture's area one pixel right and down: with a width of 18 and a frame of 3 it
    // spans 3 to 15, and 4 to 16 when pressed.
    float shift = kStates[i] == ButtonState::kPressed ? 1.f : 0.f;
    picture(c, Rect{float(frame) + shift, float(frame) + shift, float(w - frame) + shift, float(h - frame) + shift},
            kStates[i]);
    Add(gumps, first + i, c);
  }
}

Rgb Brightened(Rgb color, ButtonState state) {
  return state == ButtonState::kOver ? color * 1.2f : state == ButtonState::kPressed ? color * 0.8f : color;
}

void PushButtons(Gumps& gumps) {
  // Each size takes three consecutive ids for its frames and a separate one for its plate.
  const struct {
    int first, plate, w, h, frame;
  } kSizes[] = {{demo::kButtonLarge, demo::kPlateLarge, 140, 32, 5},
                {demo::kButtonMedium, demo::kPlateMedium, 100, 26, 4},
                {demo::kButtonSmall, demo::kPlateSmall, 64, 22, 3}};
  for (const auto& size : kSizes) {
    for (int i = 0; i < 3; ++i) {
      Canvas c(size.w, size.h);
      // Unlike the icon buttons, the frame is drawn without a plate. The plate becomes a gump of
      // its own of the same size, shared by the three states, so both canvases must keep equal
      // dimensions.
      frames::ButtonFrame(c, Whole(c), size.frame, kStates[i]);
      Add(gumps, size.first + i, c);
    }
    Canvas plate(size.w, size.h);
    frames::ButtonPlate(plate, Whole(plate));
    Add(gumps, size.plate, plate);
  }
  IconButtons(gumps, demo::kButtonClose, 18, 18, 3, [](Canvas& c, Rect r, ButtonState state) {
    icons::Cross(c, {r.x0 + 2.5f, r.y0 + 2.5f, r.x1 - 2.5f, r.y1 - 2.5f}, 2.2f, Brightened(Rgb{220, 200, 160}, state));
  });
  // The state is ignored here: the pack keeps its colours, and only its shifted area and the frame
  // tell the states apart.
  IconButtons(gumps, demo::kButtonBackpack, 28, 28, 3, [](Canvas& c, Rect r, ButtonState) {
    icons::Backpack(c, {r.x0 + 1, r.y0, r.x1 - 1, r.y1 - 1});
  });
}

// The server dialogs' oval gems with an arrow or a cross.
void RoundButtons(Gumps& gumps) {
  // `dx` is the horizontal direction of the arrow; 0 selects the cross instead.
  const struct {
    int first, dx;
  } kKinds[] = {{demo::kRoundNext, 1}, {demo::kRoundPrevious, -1}, {demo::kRoundCancel, 0}};
  for (const auto& kind : kKinds) {
    for (int i = 0; i < 3; ++i) {
      Canvas c(30, 22);
      // The corner radius of 10 is half the height of 20, which makes the ends full half circles.
      auto gem = Box(1, 1, 29, 21, 10);
      c.Fill(Grow(gem, 1), [](const ShapePixel&) { return kDark; });
      // Flipping the sign of the relief swaps its lit and shaded sides, so the pressed gem looks
      // hollow instead of raised.
      float sink = kStates[i] == ButtonState::kPressed ? -1.f : 1.f;
      c.Fill(gem, [&](const ShapePixel& p) {
        // The outer 2 pixels are the metal setting. The gem subtracts them from its depth so that
        // its dome starts at zero where the setting ends.
        if (p.Depth() < 2) return Metal(p, kBronze, sink * Moulding(p.Depth(), 4));
        return Metal(p, Brightened(Rgb{70, 96, 130}, kStates[i]), sink * Dome(p.Depth() - 2, 8));
      });
      float s = kStates[i] == ButtonState::kPressed ? 1.f : 0.f;
      Rgb mark = Brightened(Rgb{236, 226, 200}, kStates[i]);
      if (kind.dx == 0) icons::Cross(c, {10 + s, 6 + s, 20 + s, 16 + s}, 2.4f, mark);
      else icons::Arrow(c, {10 + s, 6 + s, 20 + s, 16 + s}, kind.dx, 0, mark);
      Add(gumps, kind.first + i, c);
    }
  }
}

void CheckBoxes(Gumps& gumps) {
  // `on` is added to the id, so the unchecked picture comes first and the checked one directly
  // after it. The toggles below follow the same rule.
  for (int on = 0; on < 2; ++on) {
    Canvas box(18, 18);
    frames::Inset(box, {2, 2, 16, 16}, Rgb{30, 28, 26}, 0, 61);
    // The frame is 3 wide and the inset starts at 2, so the frame, drawn second, covers the
    // inset's outermost pixel and leaves no gap.
    frames::MetalFrame(box, Whole(box), 3, kBronze, false, 3);
    if (on) icons::Tick(box, {4.5f, 4, 14.5f, 14}, 2.4f, kGold * 1.1f);
    Add(gumps, demo::kCheckBox + on, box);

    Canvas radio(18, 18);
    radio.Fill(Circle(9, 9, 9), [](const ShapePixel&) { return kDark; });
    radio.Fill(Circle(9, 9, 8), [](const ShapePixel& p) {
      if (p.Depth() < 2.5f) return Metal(p, kBronze, Moulding(p.Depth(), 5));
      return Rgb{30, 28, 26} * (0.5f + 0.5f * std::min(1.f, (p.Depth() - 2.5f) / 3));
    });
    if (on) {
      // The hollow has a radius of 5.5 (8 less the ring's 2.5), which leaves 1.9 pixels of dark
      // around the dot.
      radio.Fill(Circle(9, 9, 3.6f), [](const ShapePixel& p) { return Metal(p, kGold * 1.1f, Dome(p.Depth(), 3.6f)); });
    }
    Add(gumps, demo::kRadioButton + on, radio);
  }
}

void Toggles(Gumps& gumps) {
  for (int on = 0; on < 2; ++on) {
    Canvas swatch(22, 22);
    // Only a ring 2 pixels wide is painted; the middle of the canvas is left untouched in both
    // states.
    auto ring = Rim(Box(0, 0, 22, 22, 3), 2);
    if (on) swatch.Fill(ring, [](const ShapePixel& p) { return Metal(p, kGold * 1.15f, Moulding(p.Depth(), 2)); });
    else swatch.Fill(ring, [](const ShapePixel& p) { return Rgb{52, 48, 44} * Light(p, -Moulding(p.Depth(), 2)); });
    Add(gumps, demo::kSwatchFrame + on, swatch);

    Canvas check(20, 20);
    check.Fill(Box(0, 0, 20, 20, 2), [](const ShapePixel& p) {
      if (p.Depth() < 1.5f) return kInk;
      return Parchment(p.x * 2, p.y * 2, 0, 63) * (0.75f + 0.25f * std::min(1.f, p.Depth() / 4));
    });
    if (on) icons::Tick(check, {3.5f, 3, 16.5f, 16}, 3, Rgb{40, 150, 50});
    Add(gumps, demo::kTradeCheck + on, check);

    // Peace: a sword in its scabbard on blue; war: two crossed swords on red.
    Canvas mode(30, 30);
    mode.Fill(Circle(15, 15, 15), [](const ShapePixel&) { return kDark; });
    mode.Fill(Circle(15, 15, 14), [on](const ShapePixel& p) {
      // The ring takes 3 of the 14 pixels of radius; the remaining 11 are the width of the dome,
      // whose negative factor makes the field look sunken.
      if (p.Depth() < 3) return Metal(p, kGold, Moulding(p.Depth(), 6));
      Rgb field = on ? Rgb{150, 30, 26} : Rgb{48, 78, 146};
      return field * Light(p, -0.5f * Dome(p.Depth() - 3, 11));
    });
    if (on) {
      // The second sword mirrors the first about the middle, x = 15, so 8 and 22 change places.
      icons::Sword(mode, 8, 22, 22, 7, 1.1f);
      icons::Sword(mode, 22, 22, 8, 7, 1.1f);
    } else {
      mode.Fill(Grow(Capsule(15, 12, 15, 23, 2.2f, 1.8f), 1), [](const ShapePixel&) { return kDark; });
      mode.Fill(Capsule(15, 12, 15, 23, 2.2f, 1.8f), [](const ShapePixel& p) {
        return Leather(p.x * 4, p.y * 4, Rgb{110, 66, 34}, 0, 7) * Light(p, Dome(p.Depth(), 2));
      });
      // Drawn after the scabbard and ending at y 13, just inside its mouth, so the sword looks
      // sheathed.
      icons::Sword(mode, 15, 6, 15, 13, 1.1f);
    }
    Add(gumps, demo::kWarModeToggle + on, mode);
  }
}

// An arrow button of a scroll bar pointing up (dy -1) or down (1), in its three states.
Canvas ScrollArrow(int w, int h, int dy, ButtonState state) {
  Canvas c(w, h);
  Rect r = Whole(c);
  frames::ButtonPlate(c, r);
  // The tint stops 2 pixels short of the border, the width of the frame, which is drawn afterwards
  // in a colour of its own for each state.
  if (state != ButtonState::kNormal)
    c.Darken(Box(2, 2, float(w - 2), float(h - 2), 1), state == ButtonState::kOver ? 1.5f : 0.6f);
  frames::MetalFrame(c, r, 2, state == ButtonState::kOver ? kGold * 1.15f : Brightened(kBronze, state),
                     state == ButtonState::kPressed, 2);
  float s = state == ButtonState::kPressed ? 1.f : 0.f;
  // The arrow is centred from the canvas size, so the same code serves the 16 x 16 and the 15 x 20
  // buttons; pressed, it moves one pixel right and down.
  float cx = float(w) / 2 + s, cy = float(h) / 2 + s;
  icons::Arrow(c, {cx - 3.5f, cy - 2.5f, cx + 3.5f, cy + 2.5f}, 0, dy, Brightened(kGold, state));
  return c;
}

void ScrollBars(Gumps& gumps) {
  // The track: every row alike, so that it stretches.
  Canvas track(16, 64);
  // The box reaches 8 pixels past the canvas at both ends, which keeps its top and bottom edges
  // out of the picture. The colours depend on x alone; using p.y here would break the stretching.
  track.Fill(Box(0, -8, 16, 72, 0), [](const ShapePixel& p) {
    if (p.x < 1 || p.x > 15) return kDark;
    if (p.x < 3 || p.x > 13) return Metal(p, kBronze, p.x < 8 ? 1.2f : -1.2f);
    // The groove brightens from 0.55 at x = 3 to 1.15 at x = 13.
    return Rgb{30, 28, 26} * (0.55f + 0.06f * (p.x - 3));
  });
  Canvas thumb(16, 24);
  thumb.Fill(Box(1, 0, 15, 24, 3), [](const ShapePixel& p) {
    // Three grip lines, 3.5 apart around the middle at y 12. The depth test keeps them more than 3
    // pixels away from the edge.
    bool grip = p.Depth() > 3 && (std::fabs(p.y - 8.5f) < 0.6f || std::fabs(p.y - 12) < 0.6f || std::fabs(p.y - 15.5f) < 0.6f);
    return grip ? Rgb{90, 60, 24} : Metal(p, kGold, Moulding(p.Depth(), 6));
  });
  Add(gumps, demo::kScrollTrackV, track);
  Add(gumps, demo::kScrollThumbV, thumb);
  // Swapping x and y turns the vertical pieces into horizontal ones, so a change to the track or
  // the thumb reaches both directions.
  Add(gumps, demo::kScrollTrackH, track.Transposed());
  Add(gumps, demo::kScrollThumbH, thumb.Transposed());
  for (int i = 0; i < 3; ++i) {
    Canvas up = ScrollArrow(16, 16, -1, kStates[i]), down = ScrollArrow(16, 16, 1, kStates[i]);
    Add(gumps, demo::kScrollUp + i, up);
    Add(gumps, demo::kScrollDown + i, down);
    // Transposing turns up into left and down into right, as the negative y direction becomes the
    // negative x direction.
    Add(gumps, demo::kScrollLeft + i, up.Transposed());
    Add(gumps, demo::kScrollRight + i, down.Transposed());
  }
  // These arrows have two pictures, not three: the pressed one follows the normal one directly,
  // with none for hovering.
  Add(gumps, demo::kHtmlScrollUp, ScrollArrow(15, 20, -1, ButtonState::kNormal));
  Add(gumps, demo::kHtmlScrollUp + 1, ScrollArrow(15, 20, -1, ButtonState::kPressed));
  Add(gumps, demo::kHtmlScrollDown, ScrollArrow(15, 20, 1, ButtonState::kNormal));
  Add(gumps, demo::kHtmlScrollDown + 1, ScrollArrow(15, 20, 1, ButtonState::kPressed));
}

// The status bar's values: a lit glassy strip, every column alike, so that it tiles.
void Strips(Gumps& gumps) {
  const struct {
    int id;
    Rgb color;
  } kStrips[] = {{demo::kBarHits, {210, 34, 30}}, {demo::kBarMana, {40, 90, 220}}, {demo::kBarStamina, {224, 186, 30}}};
  for (const auto& strip : kStrips) {
    Canvas c(4, 8);
    // Wider than the canvas on both sides, so the left and right edges of the box never show at a
    // joint between tiles.
    c.Fill(Box(-4, 0, 8, 8, 0), [&](const ShapePixel& p) {
      // One brightness for each of the 8 rows, with the highlight in the second. p.y indexes it
      // directly, so a taller canvas needs more entries or the read runs past the end.
      const float profile[8] = {0.7f, 1.45f, 1.2f, 1.0f, 0.92f, 0.85f, 0.72f, 0.55f};
      return strip.color * profile[int(p.y)];
    });
    Add(gumps, strip.id, c);
  }
}

}  // namespace

// Each group builds its own canvases and shares only `gumps` with the others, so a new kind of
// control needs its own function and a call here.
void AddControls(Gumps& gumps) {
  PushButtons(gumps);
  RoundButtons(gumps);
  CheckBoxes(gumps);
  Toggles(gumps);
  ScrollBars(gumps);
  Strips(gumps);
}

}  // namespace datawriter::demoart
