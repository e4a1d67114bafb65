/*
 * Stacks and fades the texts above a character's head. AddText stamps a text with the current tick
 * and makes its image once; RenderText asks AlphaAt for each text's opacity, draws it, and finally
 * removes the texts that AlphaAt has marked done.
 */
#include "renderer/OverheadText.h"

#include <GL/gl.h>

#include "Ticks.h"
#include "loaders/HueLoader.h"
#include "renderer/Character.h"
#include "renderer/3d/Camera.h"

float cOverheadText::AlphaAt(uint32_t now) {
  // Unsigned subtraction stays right when the tick counter wraps past zero.
  const uint32_t elapsed = now - startTick;
  const uint32_t shown = timeout == 0 ? 1 : timeout;
  if (elapsed > shown) {
    done = true;
    return 0;
  }
  if (2 * uint64_t(elapsed) <= shown) return 1;
  // With a timeout of 4000 the alpha is 1 up to 2000 ms, 0.5 at 3000 and 0 at 4000.
  return 1 - (2 * float(elapsed) - float(shown)) / float(shown);
}

void cCharacter::AddText(const std::string& text, uint32_t timeout, int hue) {
  cOverheadText& added = overheadTexts.emplace_back();
  added.text = text;
  added.timeout = timeout;
  added.startTick = GetTicks();
  added.hue = hue;
  if (pMakeTextImage) added.element = pMakeTextImage(text, hue, cOverheadText::kFont);
}

void cCharacter::RenderText() {
  const Vector3 head{x - 8.0f * float(pCamera.blockX) + 0.5f, y - 8.0f * float(pCamera.blockY) + 0.5f,
                     z * 0.1f + 2};
  int screenX = 0, screenY = 0;
  // A head on or behind the eye plane shows no texts, though they go on expiring.
  const bool visible = pCamera.Project(head, screenX, screenY);
  const uint32_t now = GetTicks();
  // Newest first: each drawn image moves screenY up by its own height, so older texts stand above
  // newer ones.
  for (auto text = overheadTexts.rbegin(); text != overheadTexts.rend(); ++text) {
    const float alpha = text->AlphaAt(now);
    if (text->done || !visible || !text->element) continue;
    const GUI::TextImage& element = *text->element;
    screenY -= element.Height();
    float red = 1, green = 1, blue = 1;
    if (text->hue != cOverheadText::kNoHue) pHueLoader.GetRGBHue(text->hue, red, green, blue);
    glColor4f(red, green, blue, alpha);
    element.Draw(screenX - element.Width() / 2, screenY);
  }
  // The colour is GL state and would tint whatever is drawn next.
  glColor4f(1, 1, 1, 1);
  overheadTexts.remove_if([](const cOverheadText& text) { return text.done; });
}
