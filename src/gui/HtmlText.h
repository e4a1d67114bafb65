#pragma once

#include <cstdint>
#include <string>

namespace GUI {

class cMultiLabel;

// One stretch of an HTML text in one colour and one alignment.
struct HtmlRun {
  enum Style : int32_t { kBold = 1, kItalic = 2, kUnderline = 4 };

  int32_t style = 0;  // kept with the run; nothing draws it
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  int32_t font = 1;
  int32_t align = 0;  // 0 left, 1 centre, 2 right
  // Characters by which the first run of a centred or right-aligned line is moved left, so
  // that the whole line rather than its first run sits on the alignment point.
  int32_t shift = 0;
  std::string text;   // never empty
};

// Reads the small HTML subset of server dialogs and scripts into the label's lines of runs,
// starting in the 15-bit colour. Tags are told from text only by their spelling; a token that
// is no known tag is text. The text is logged before and after its double quotes are removed.
// False for an empty text, which leaves the label as it was.
bool ParseHtml(uint16_t colour, const std::string& text, cMultiLabel& label);

}  // namespace GUI
