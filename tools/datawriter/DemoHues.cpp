/*
 * Computes the demo's hues, each a ramp of 32 colours with a name. DemoHue picks the recipe by
 * number: skin and hair blend between fixed tones, the text hues ramp up to one colour, and the
 * remaining numbers walk around the colour wheel. DemoHues writes them all into one file image.
 */
#include "datawriter/DemoHues.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "datawriter/DemoGumpIds.h"
#include "datawriter/Image16.h"

namespace datawriter {

namespace {

struct Color {
  float r, g, b;
};

// Blends between neighbouring stops spread evenly over t from 0 to 1: with five stops, 0.5 lands
// on the third. The index is held at count - 2, so that t = 1 reaches the last stop without
// reading past it; there must be at least two stops.
Color Between(const Color* stops, int count, float t) {
  float position = std::clamp(t, 0.f, 1.f) * float(count - 1);
  int i = std::min(int(position), count - 2);
  float f = position - float(i);
  return {stops[i].r + (stops[i + 1].r - stops[i].r) * f, stops[i].g + (stops[i + 1].g - stops[i].g) * f,
          stops[i].b + (stops[i + 1].b - stops[i].b) * f};
}

// From black up to the colour; the brightest few go a little towards white, as a sheen.
HueRecord Ramp(Color top, const std::string& name) {
  HueRecord hue;
  for (int i = 0; i < 32; ++i) {
    // The power lifts the middle of the ramp: entry 15 gets about 0.56 instead of 0.48. The sheen
    // sets in above 0.85 and moves the last entry about 7 percent of the way to white.
    float t = std::pow(float(i) / 31, 0.8f), sheen = std::max(0.f, t - 0.85f) * 1.2f;
    auto channel = [&](float c) { return uint8_t(std::clamp(c * t + (255 - c) * sheen * 0.4f, 0.f, 255.f)); };
    hue.colors[i] = Color32To16(channel(top.r), channel(top.g), channel(top.b), 255);
  }
  hue.start = hue.colors[0];
  hue.end = hue.colors[31];
  hue.name = name;
  return hue;
}

// Pale to dark skin, over the numbers a character may be given.
HueRecord Skin(int n) {
  const Color kTones[] = {{252, 226, 204}, {238, 198, 162}, {206, 154, 112}, {156, 104, 68}, {100, 64, 44}};
  float t = float(n - demo::kSkinHueFirst) / float(demo::kSkinHueLast - demo::kSkinHueFirst);
  return Ramp(Between(kTones, 5, t), "skin " + std::to_string(n - demo::kSkinHueFirst + 1));
}

HueRecord Hair(int n) {
  const Color kColors[] = {{34, 30, 28},    {76, 48, 30},    {118, 74, 42},   {150, 84, 42},
                           {170, 64, 34},   {214, 122, 54},  {196, 150, 86},  {236, 206, 136},
                           {244, 234, 204}, {160, 158, 156}, {236, 236, 236}};
  float t = float(n - demo::kHairHueFirst) / float(demo::kHairHueLast - demo::kHairHueFirst);
  return Ramp(Between(kColors, 11, t), "hair " + std::to_string(n - demo::kHairHueFirst + 1));
}

HueRecord Wheel(int n) {
  // Steps of 137.508 degrees keep neighbouring numbers far apart in colour: hues 1, 2 and 3 lie
  // near 138, 275 and 53 degrees.
  double angle = fmod(n * 137.508, 360.0) * M_PI / 180;
  double r = 0.5 + 0.5 * cos(angle), g = 0.5 + 0.5 * cos(angle - 2.094), b = 0.5 + 0.5 * cos(angle + 2.094);
  HueRecord hue;
  for (int i = 0; i < 32; ++i)
    hue.colors[i] = Color32To16(uint8_t(std::min(255, int(r * i * 8))), uint8_t(std::min(255, int(g * i * 8))),
                                uint8_t(std::min(255, int(b * i * 8))), 255);
  hue.start = hue.colors[0];
  hue.end = hue.colors[31];
  hue.name = "hue " + std::to_string(n);
  return hue;
}

}  // namespace

// Any number gets a ramp, even 0, so a caller for whom 0 means no hue has to test for that itself.
HueRecord DemoHue(int n) {
  if (n >= demo::kSkinHueFirst && n <= demo::kSkinHueLast) return Skin(n);
  if (n >= demo::kHairHueFirst && n <= demo::kHairHueLast) return Hair(n);
  switch (n) {
    case demo::kHueSpeech: return Ramp({204, 204, 196}, "speech");
    case demo::kHueWhite: return Ramp({255, 255, 255}, "white");
    case demo::kHueGold: return Ramp({255, 212, 112}, "gold");
    case demo::kHueInk: return Ramp({74, 46, 26}, "ink");
    case demo::kHueRed: return Ramp({236, 64, 52}, "red");
    default: return Wheel(n);
  }
}

std::vector<uint8_t> DemoHues() {
  HueWriter hues;
  for (int n = 1; n <= 3000; ++n) hues.Set(n, DemoHue(n));
  return hues.Bytes();
}

}  // namespace datawriter
