// A screenful of text (a full chat window at 640 x 480: 30 lines of 80 characters) rendered
// into text elements, in a bitmap font and in a TrueType font, each beside the upload of ready
// pixels of the same texture sizes, which every path pays: the counters give both times and
// their ratio. Needs a display (scripts/with-xvfb.sh).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "SDLScreen.h"
#include "datawriter/DemoFont.h"
#include "datawriter/FontWriter.h"
#include "gui/TextElement.h"
#include "loaders/FontLoader.h"
#include "renderer/TextureRef.h"
#include "support/ProgramWindow.h"

namespace {

constexpr int kLines = 30;
constexpr int kColumns = 80;
constexpr uint16_t kBitmapFont = 0;
constexpr uint16_t kTrueTypeFont = 1;
constexpr char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Both fonts from DejaVu Sans at 12: the bitmap one drawn into the game's font format.
struct Fonts {
  Fonts() {
    if (!OpenProgramWindow()) {
      error = "no display for the program's window";
      return;
    }
    std::vector<datawriter::Image16> glyphs;
    if (!datawriter::RenderBitmapFont(kFontFile, 12, glyphs, error)) return;
    datawriter::FontWriter writer;
    writer.AddFont(glyphs);
    pFontLoader.Read(writer.Bytes());
    pSDLScreen->RegisterFont(kTrueTypeFont, kFontFile, 12, 0);
    if (!pSDLScreen->GetFont(kTrueTypeFont)) error = "DejaVu Sans does not open";
  }
  std::string error;
};

bool Ready(benchmark::State& state) {
  static Fonts fonts;
  if (!fonts.error.empty()) state.SkipWithError(fonts.error.c_str());
  return fonts.error.empty();
}

// Chat lines of ordinary words, each starting elsewhere in the sentence.
std::vector<std::string> ScreenOfText() {
  const std::string words = "The quick brown fox jumps over the lazy dog, and then it sleeps by the fire. ";
  std::string repeated;
  while (repeated.size() < 2 * kColumns + words.size()) repeated += words;
  std::vector<std::string> lines;
  for (int line = 0; line < kLines; ++line) lines.push_back(repeated.substr(size_t(line * 7) % words.size(), kColumns));
  return lines;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void RenderScreen(benchmark::State& state, uint16_t font) {
  if (!Ready(state)) return;
  const std::vector<std::string> lines = ScreenOfText();
  // The texture sizes of the lines, filled with ready pixels for the upload alone.
  std::vector<std::pair<int, int>> sizes;
  for (const std::string& line : lines) {
    GUI::cTextElement element;
    element.Create(line.c_str(), 0, false, font);
    sizes.push_back({element.TextureWidth(), element.TextureHeight()});
  }
  std::vector<std::vector<uint32_t>> pixels;
  for (const auto& size : sizes) pixels.emplace_back(size_t(size.first) * size_t(size.second), 0x80FFFFFFu);

  double rendering = 0, uploading = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      std::vector<GUI::cTextElement> elements(kLines);
      for (int i = 0; i < kLines; ++i) elements[size_t(i)].Create(lines[size_t(i)].c_str(), 0, false, font);
      glFinish();
      rendering += Seconds(start);
    }
    start = std::chrono::steady_clock::now();
    {
      std::vector<TextureRef> textures;
      for (size_t i = 0; i < sizes.size(); ++i) {
        textures.push_back(TextureRef::Adopt(new Texture()));
        textures.back()->LoadFromData(pixels[i].data(), sizes[i].first, sizes[i].second, 32, GL_LINEAR, false);
      }
      glFinish();
      uploading += Seconds(start);
    }
  }
  const double iterations = double(state.iterations());
  state.counters["render_ms"] = rendering / iterations * 1000;
  state.counters["upload_ms"] = uploading / iterations * 1000;
  state.counters["render/upload"] = rendering / uploading;
}

void BitmapScreenOfText(benchmark::State& state) { RenderScreen(state, kBitmapFont); }
void TrueTypeScreenOfText(benchmark::State& state) { RenderScreen(state, kTrueTypeFont); }

BENCHMARK(BitmapScreenOfText)->Unit(benchmark::kMillisecond);
BENCHMARK(TrueTypeScreenOfText)->Unit(benchmark::kMillisecond);

}  // namespace
