// Arbitrary text through the HTML labels of server dialogs: read into runs, laid out as labels
// with a bitmap font of the data writer, and scrolled. Without a display nothing is uploaded,
// but the bitmap font's layout gives every label its real size.
//
// Input: bytes 0-1 the box width and 2-3 its height (signed, little-endian), 4-5 the starting
// colour, byte 6 the scroll flag (bit 0) and how often to scroll down (bits 1-3); the rest is
// the text. An empty corpus is first seeded with a few inputs in that form.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCorpus.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/FontWriter.h"
#include "gui/HtmlText.h"
#include "gui/MultiLabel.h"
#include "loaders/FontLoader.h"

namespace {

constexpr size_t kHeader = 7;

std::vector<uint8_t> Input(int16_t width, int16_t height, uint16_t colour, uint8_t flags, const std::string& text) {
  datawriter::ByteWriter out;
  out.S16(width);
  out.S16(height);
  out.U16(colour);
  out.U8(flags);
  out.Bytes(std::vector<uint8_t>(text.begin(), text.end()));
  return out.Data();
}

void WriteSeeds(const std::string& corpus) {
  if (!CorpusIsEmpty(corpus)) return;
  const std::vector<std::vector<uint8_t>> seeds = {
      Input(200, 100, 0x7FFF, 3, "<BASEFONT COLOR=#FF0000>Hello<BR>World</BASEFONT>again"),
      Input(100, 40, 0, 5, "<CENTER>ab<B>cd</B></CENTER><BR><DIV ALIGN=RIGHT>a long run of text to wrap</DIV>"),
      Input(60, 20, 0x1F, 1, "<basefont color=#F><br><br><a href=\"x\">y</a><!-- z -->"),
  };
  for (size_t i = 0; i < seeds.size(); ++i) datawriter::WriteFile(corpus + "/seed" + std::to_string(i), seeds[i]);
}

// Font 1, the runs' font: glyphs of a few sizes, none for the control codes.
void LoadFont() {
  std::vector<datawriter::Image16> glyphs(datawriter::FontWriter::kGlyphs);
  for (int i = 0; i < datawriter::FontWriter::kGlyphs; ++i) glyphs[i] = datawriter::Image16(4 + i % 9, 8 + i % 5, 0x7FFF);
  datawriter::FontWriter fonts;
  fonts.AddFont(glyphs);
  fonts.AddFont(glyphs);
  pFontLoader.Read(fonts.Bytes());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') WriteSeeds((*argv)[i]);
  LoadFont();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  const int16_t width = int16_t(data[0] | data[1] << 8);
  const int16_t height = int16_t(data[2] | data[3] << 8);
  const uint16_t colour = uint16_t(data[4] | data[5] << 8);
  const uint8_t flags = data[6];
  const std::string text(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
  GUI::cMultiLabel label(10, 20, width, height, flags & 1);
  if (GUI::ParseHtml(colour, text, label)) label.Layout();
  for (int i = 0; i < (flags >> 1 & 7); ++i) label.ScrollDown();
  label.ScrollUp();
  label.ScrollUp();
  return 0;
}
