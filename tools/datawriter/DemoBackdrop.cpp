// The backdrop of the login screens: the game's title over a landscape at dusk, with a castle
// on a hill, in a gilded frame.

#include <cmath>
#include <vector>

#include "datawriter/DemoArt.h"
#include "datawriter/DemoGumpIds.h"
#include "datawriter/Frames.h"
#include "datawriter/Lettering.h"
#include "datawriter/Materials.h"
#include "datawriter/Shapes.h"

namespace datawriter::demoart {

namespace {

using namespace materials;
using namespace shapes;

constexpr int kWidth = 640, kHeight = 480;

Rgb Sky(float x, float y) {
  const Rgb top{12, 16, 40}, middle{74, 48, 92}, horizon{236, 132, 64};
  float t = std::clamp(y / 300.f, 0.f, 1.f);
  Rgb color = t < 0.62f ? Mix(top, middle, t / 0.62f) : Mix(middle, horizon, std::pow((t - 0.62f) / 0.38f, 1.4f));
  // Long clouds, lit from below by the sunken sun.
  if (y < 60 || y > 330) return color;
  float cloud = Fbm(x * 0.35f, y * 1.6f, 64, 0, 90);
  float amount = std::clamp((cloud - 0.52f) * 4, 0.f, 1.f) * std::clamp((y - 60) / 120, 0.f, 1.f);
  Rgb lit = Mix(Rgb{120, 70, 96}, Rgb{250, 170, 110}, std::clamp((y - 120) / 180, 0.f, 1.f));
  return Mix(color, lit, amount * 0.55f);
}

// The height of a ridge line across the picture: each column's top, in pixels from the top.
std::vector<float> Ridge(float base, float amplitude, int cell, uint32_t seed) {
  std::vector<float> top(kWidth);
  for (int x = 0; x < kWidth; ++x) top[size_t(x)] = base - amplitude * (Fbm(float(x), 0, cell, 0, seed) - 0.5f) * 2;
  return top;
}

// Paints below a ridge line, down to `bottom` (where the next layer covers it), in a colour
// that the shader gives each pixel.
template <class Shader>
void Layer(Canvas& c, const std::vector<float>& top, int bottom, const Shader& shader) {
  for (int x = 0; x < kWidth; ++x)
    for (int y = std::max(0, int(top[size_t(x)])); y < bottom; ++y)
      c.Blend(x, y, shader(float(x), float(y), float(y) - top[size_t(x)]),
              std::clamp(float(y) + 1 - top[size_t(x)], 0.f, 1.f));
}

void Stars(Canvas& c) {
  for (int i = 0; i < 170; ++i) {
    float x = Noise(float(i) * 7.3f, 1, 1, 0, 101) * kWidth, y = Noise(float(i) * 5.1f, 3, 1, 0, 103) * 220;
    float brightness = (0.4f + 0.6f * Noise(float(i), 9, 1, 0, 107)) * std::clamp(1 - y / 230, 0.f, 1.f);
    c.Blend(int(x), int(y), Rgb{255, 250, 230}, brightness);
  }
  c.Fill(Subtract(Circle(572, 74, 20), Circle(582, 68, 18)), [](const ShapePixel&) { return Rgb{250, 240, 210}; },
         {540, 44, 600, 100});
}

// A castle on the middle hills: towers with pointed roofs and lit windows.
void Castle(Canvas& c) {
  const Rgb stone{28, 22, 40};
  struct Tower {
    float x, top, width;
  };
  const Tower kTowers[] = {{136, 232, 22}, {178, 212, 26}, {226, 240, 20}, {258, 252, 16}};
  Canvas::Region region{100, 180, 290, 330};
  auto wall = Box(130, 262, 266, 320, 0);
  c.Fill(wall, [&](const ShapePixel&) { return stone; }, region);
  for (float x = 132; x < 264; x += 8) c.Fill(Box(x, 256, x + 4, 263, 0), [&](const ShapePixel&) { return stone; }, region);
  for (const Tower& t : kTowers) {
    c.Fill(Box(t.x - t.width / 2, t.top, t.x + t.width / 2, 320, 0), [&](const ShapePixel&) { return stone; }, region);
    c.Fill(Polygon({{t.x - t.width / 2 - 3, t.top + 1}, {t.x, t.top - t.width * 1.3f}, {t.x + t.width / 2 + 3, t.top + 1}}),
           [](const ShapePixel&) { return Rgb{36, 20, 34}; }, region);
    for (float wy = t.top + 10; wy < 290; wy += 16)
      c.Fill(Box(t.x - 1.5f, wy, t.x + 1.5f, wy + 5, 1), [](const ShapePixel&) { return Rgb{255, 200, 90}; }, region);
  }
  c.Fill(Box(190, 296, 204, 320, 7), [](const ShapePixel&) { return Rgb{14, 10, 18}; }, region);
}

// Pines along the front hills: the ridge with jagged triangles standing on it.
std::vector<float> Treeline(const std::vector<float>& ground) {
  std::vector<float> top = ground;
  for (int i = 0; i < 40; ++i) {
    float cx = Noise(float(i) * 3.7f, 5, 1, 0, 111) * kWidth, height = 26 + 34 * Noise(float(i) * 2.3f, 7, 1, 0, 113);
    float half = height * 0.3f, foot = ground[size_t(std::clamp(int(cx), 0, kWidth - 1))] + 6;
    for (int x = std::max(0, int(cx - half)); x < std::min(kWidth, int(cx + half) + 1); ++x) {
      float level = 1 - std::fabs(float(x) - cx) / half;  // 1 at the trunk, 0 at the tips of the branches
      float branches = 0.18f * std::fmod(level * 4.f, 1.f);
      top[size_t(x)] = std::min(top[size_t(x)], foot - height * std::clamp(level - branches, 0.f, 1.f));
    }
  }
  return top;
}

// A lake below the castle's hill that mirrors the evening sky.
void Lake(Canvas& c) {
  c.Fill(Ellipse(430, 374, 260, 30), [](const ShapePixel& p) {
    float ripple = Fbm(p.x * 0.08f, p.y * 1.5f, 16, 0, 151);
    float shore = std::clamp(p.Depth() / 14, 0.f, 1.f);
    return Sky(p.x, 2 * 330 - p.y) * (0.35f + 0.4f * shore + 0.2f * ripple);
  }, {160, 340, 640, 410});
}

void Title(Canvas& c, const Lettering& title) {
  int x = (kWidth - title.width) / 2, y = 34;
  StampLettering(c, title, x, y, 3, 4, [y, h = float(title.height)](float, float py) {
    float t = std::clamp((py - float(y)) / h, 0.f, 1.f);
    return t < 0.5f ? Mix(Rgb{255, 244, 186}, Rgb{236, 176, 64}, t * 2) : Mix(Rgb{236, 176, 64}, Rgb{140, 80, 28}, (t - 0.5f) * 2);
  });
}

}  // namespace

void AddBackdrop(Gumps& gumps, const Letters& letters) {
  Canvas c(kWidth, kHeight);
  frames::GildedFrame(c, {0, 0, float(kWidth), float(kHeight)}, 12, 0, 121);
  Canvas scene(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) scene.Blend(x, y, Sky(float(x), float(y)));
  Stars(scene);
  Layer(scene, Ridge(262, 46, 64, 131), 350, [](float x, float y, float depth) {
    return Mix(Rgb{112, 74, 112}, Rgb{64, 46, 84}, std::clamp(depth / 60, 0.f, 1.f)) * (0.94f + 0.1f * Fbm(x, y, 16, 0, 133));
  });
  Castle(scene);
  std::vector<float> hills = Ridge(324, 20, 64, 137);
  for (int x = 0; x < kWidth; ++x) hills[size_t(x)] -= 14 * std::exp(-std::pow((float(x) - 196) / 80, 2.f));
  Layer(scene, hills, 440, [](float x, float y, float depth) {
    return Mix(Rgb{52, 38, 62}, Rgb{30, 24, 40}, std::clamp(depth / 50, 0.f, 1.f)) * (0.92f + 0.14f * Fbm(x, y, 16, 0, 139));
  });
  Lake(scene);
  Layer(scene, Treeline(Ridge(412, 26, 128, 141)), kHeight, [](float x, float y, float) {
    return Rgb{14, 18, 22} * (0.9f + 0.25f * Fbm(x, y, 8, 0, 143));
  });
  c.Draw(scene.Crop(12, 12, kWidth - 24, kHeight - 24), 12, 12);
  c.Darken(Rim(Box(12, 12, kWidth - 12, kHeight - 12, 0), 3), 0.55f);
  Title(c, letters.title);
  Add(gumps, demo::kLoginBackdrop, c);
}

bool LetterTheArt(Letters& letters, std::string& error) {
  const char* kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
  for (int i = 0; i < 8; ++i)
    if (!LetterText("DejaVuSerif-Bold.ttf", 11, kNumerals[i], letters.numerals[i], error)) return false;
  return LetterText("DejaVuSerif-Bold.ttf", 88, "QUARN", letters.title, error);
}

}  // namespace datawriter::demoart
