#pragma once

#include <cstdint>

#include "datawriter/Canvas.h"

// The frames and fields that the demo's windows, borders and buttons share, so that every
// screen is of one make. Each paints into the rectangle (x0, y0) to (x1, y1) of a canvas;
// `period` repeats the surfaces (see Materials.h).
namespace datawriter::frames {

struct Rect {
  float x0, y0, x1, y1;
};

// Dark slate in a moulding of gold and a ridge of grey stone, `frame` pixels thick (16 for
// windows, 6 for small plates).
void GildedPanel(Canvas& canvas, Rect r, int frame, int period, uint32_t seed);
// Only the frame of a gilded panel: the inside stays as it is.
void GildedFrame(Canvas& canvas, Rect r, int frame, int period, uint32_t seed);
// Gold studs with a red stone in the four corners of a gilded panel.
void CornerStuds(Canvas& canvas, Rect r, int frame);
// A parchment sheet, its edge darkened and a little ragged, with an inked double rule.
void ParchmentSheet(Canvas& canvas, Rect r, int frame, int period, uint32_t seed);
// A field sunk into the surface around it: shadowed along its upper and left side.
void Inset(Canvas& canvas, Rect r, Rgb field, int period, uint32_t seed);
// A frame of polished metal `thickness` pixels wide around nothing: the inside stays as it is.
void MetalFrame(Canvas& canvas, Rect r, int thickness, Rgb metal, bool sunk, float radius);

enum class ButtonState { kNormal, kOver, kPressed };
// A push button's frame with a transparent inside: bronze, gold with a glow when the mouse is
// over it, darker and sunk when pressed.
void ButtonFrame(Canvas& canvas, Rect r, int thickness, ButtonState state);
// The opaque face that may lie beneath a button's caption.
void ButtonPlate(Canvas& canvas, Rect r);
// A round metal stud, lit from the upper left.
void Stud(Canvas& canvas, float cx, float cy, float radius, Rgb metal);

}  // namespace datawriter::frames
