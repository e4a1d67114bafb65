#pragma once

#include <string>
#include <vector>

#include "datawriter/Canvas.h"
#include "datawriter/Image16.h"
#include "datawriter/Lettering.h"

// The parts of the demo's screen art, each adding its gumps to the list (DemoGumps.h).
namespace datawriter::demoart {

using Gumps = std::vector<IdImage>;

inline void Add(Gumps& gumps, int id, const Canvas& canvas) { gumps.push_back({id, canvas.ToGump()}); }
// Cuts a frame painted on a square canvas into the nine pieces of a border from `first` on:
// corners `corner` pixels square, edges and centre as long as the rest.
void AddNinePiece(Gumps& gumps, int first, const Canvas& square, int corner);

// The texts lettered into the art, rendered beforehand: the TrueType library is not made for
// several threads at once, and the parts are painted side by side.
struct Letters {
  Lettering title;          // the game's name over the login backdrop
  Lettering numerals[8];    // the spellbook's circles
};
// False with the reason when a font cannot be opened.
bool LetterTheArt(Letters& letters, std::string& error);

void AddBorders(Gumps& gumps);
void AddControls(Gumps& gumps);
void AddBackdrop(Gumps& gumps, const Letters& letters);
void AddWindows(Gumps& gumps, const Letters& letters);
void AddContainers(Gumps& gumps);
void AddFigures(Gumps& gumps);

}  // namespace datawriter::demoart
