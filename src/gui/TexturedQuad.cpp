/*
 * Turns screen rectangles into immediate-mode OpenGL quads. The plain and the hued call differ in
 * the colour they pass; a shared helper settles default sizes and texture coordinates and sets the
 * colour that the region drawing relies on.
 */
#include "gui/TexturedQuad.h"

#include <GL/gl.h>

#include <utility>

#include "Config.h"
#include "loaders/HueLoader.h"
#include "renderer/Texture.h"

namespace GUI {

namespace {

void DrawQuad(const Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height, float red, float green,
              float blue, uint8_t alpha, bool flip) {
  if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return;
  if (width <= 0) width = texture->GetWidth();
  if (height <= 0) height = texture->GetHeight();
  // A quad 100 wide over a texture 50 wide gives s = 2, two repeats; one 25 wide shows the left
  // half, not a shrunken image.
  const float s = float(width) / float(texture->GetWidth());
  const float t = float(height) / float(texture->GetHeight());
  glColor4f(red, green, blue, float(alpha) / 255.0f);
  DrawTextureRegion(*texture, x, y, width, height, 0, s, t, flip);
  // The current colour is GL state that outlives the quad, so it goes back to white for whatever
  // draws next.
  glColor4f(1, 1, 1, 1);
}

}  // namespace

void DrawTextureRegion(const Texture& texture, int32_t x, int32_t y, int32_t width, int32_t height, float s0, float s1,
                       float t1, bool flip) {
  // With HEIGHT 600, y 10 and height 20 become top 589 and bottom 569.
  float top = float(HEIGHT - y - 1);
  float bottom = float(HEIGHT - y - height - 1);
  // This also reverses the quad's winding, which matters if face culling is on.
  if (flip) std::swap(top, bottom);
  const float right = float(x + width);
  glBindTexture(GL_TEXTURE_2D, texture.GetName());
  glBegin(GL_QUADS);
  glTexCoord2f(s0, 0);
  glVertex2f(float(x), top);
  glTexCoord2f(s0, t1);
  glVertex2f(float(x), bottom);
  glTexCoord2f(s1, t1);
  glVertex2f(right, bottom);
  glTexCoord2f(s1, 0);
  glVertex2f(right, top);
  glEnd();
}

void DrawTexture(const Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t alpha,
                 bool flip) {
  DrawQuad(texture, x, y, width, height, 1, 1, 1, alpha, flip);
}

void DrawHuedTexture(int32_t x, int32_t y, int32_t width, int32_t height, const Texture* texture, int32_t hue,
                     uint8_t alpha, bool flip) {
  float red, green, blue;
  pHueLoader.GetRGBHue(hue, red, green, blue);
  DrawQuad(texture, x, y, width, height, red, green, blue, alpha, flip);
}

}  // namespace GUI
