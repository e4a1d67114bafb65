/*
 * Draws each batch as its own triangle strip from the scene's client arrays, binding a texture
 * only when it changes.
 */
#include "support/StripPerBatch.h"

#include <GL/gl.h>

namespace testsupport {

void DrawStripPerBatch(const SceneMaker& scene, const std::vector<SceneBatch>& batches) {
  SceneMaker::ClientArrays arrays(scene);
  // Without this flag, a first batch with texture 0 would match the initial value and skip its
  // bind.
  bool bound = false;
  unsigned current = 0;
  for (const SceneBatch& batch : batches) {
    if (!bound || batch.texture != current) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      current = batch.texture;
      bound = true;
    }
    glDrawArrays(GL_TRIANGLE_STRIP, batch.first, batch.count);
  }
}

}  // namespace testsupport
