#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/GumpLayout.h"

namespace GUI {
class Container;
class Control;
}  // namespace GUI

// What a server dialog's packet says of the dialog itself.
struct GumpHeader {
  uint32_t serial = 0;
  uint32_t gumpId = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// The images and texts of one dialog may fill at most this many pixels, so that a packet cannot
// exhaust memory with thousands of screen-sized images; past it no further control is made.
constexpr int64_t kGumpPixelBudget = int64_t(16) << 20;

// Makes the dialog of a server gump from its layout commands and its texts: a container at the
// header's position that grows to hold its controls, showing page 1, not yet in the root. Works
// without data files and without a GL context: what cannot be loaded is simply not shown.
GUI::Container* BuildGumpDialog(const GumpHeader& header, const std::vector<GumpCommand>& commands,
                                const std::vector<std::string>& texts);

// The click callback of every button of a server dialog: a reply button answers the server and
// closes the dialog, a page button turns the dialog's page. Always -1.
int GumpButtonClicked(GUI::Control* button);
