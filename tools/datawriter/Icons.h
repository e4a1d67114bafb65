#pragma once

#include "datawriter/Canvas.h"
#include "datawriter/Frames.h"

// Small pictures that several pieces of the demo's art share: on buttons, in windows and as
// the items' own art. Each fits itself into the rectangle it is given.
namespace datawriter::icons {

using frames::Rect;

void Backpack(Canvas& canvas, Rect r);
// A sword with its point towards (x1, y1) of the rectangle, its pommel at (x0, y0).
void Sword(Canvas& canvas, float x0, float y0, float x1, float y1, float scale);
void Coin(Canvas& canvas, float cx, float cy, float radius);
// A triangle pointing up (dy -1), down (dy 1), left (dx -1) or right (dx 1).
void Arrow(Canvas& canvas, Rect r, int dx, int dy, Rgb color);
void Cross(Canvas& canvas, Rect r, float width, Rgb color);
void Tick(Canvas& canvas, Rect r, float width, Rgb color);
void Heart(Canvas& canvas, Rect r);
void Drop(Canvas& canvas, Rect r);
void Bolt(Canvas& canvas, Rect r);

}  // namespace datawriter::icons
