// The GL side of the particle pass: the quads that BuildQuads made, one draw per effect.

#include <GL/gl.h>

#include "renderer/Texture.h"
#include "renderer/3d/Camera.h"
#include "renderer/particles/ParticleHandler.h"

namespace {

void DrawBatch(const ParticleBatch& batch) {
  const GLuint name = batch.texture ? batch.texture->GetName() : 0;
  // An effect whose image failed to load is drawn untextured.
  if (!name) glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glDrawArrays(GL_QUADS, GLint(batch.first), GLsizei(batch.count));
  if (!name) glEnable(GL_TEXTURE_2D);
}

void DrawQuads(const ParticleQuads& quads) {
  const ParticleVertex* vertices = quads.vertices.data();
  const GLsizei stride = sizeof(ParticleVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, &vertices->x);
  glTexCoordPointer(2, GL_FLOAT, stride, &vertices->s);
  glColorPointer(4, GL_FLOAT, stride, &vertices->r);
  for (const ParticleBatch& batch : quads.batches) DrawBatch(batch);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // The colour array leaves the current colour undefined.
  glColor4f(1, 1, 1, 1);
}

}  // namespace

void cParticleHandler::Render() {
  float modelview[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  BuildQuads(modelview, pCamera.blockX, pCamera.blockY, quads_);
  // Blended over the scene: the quads neither hide each other nor are cut by the alpha test.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  if (!quads_.batches.empty()) DrawQuads(quads_);
  glEnable(GL_CULL_FACE);
  glEnable(GL_ALPHA_TEST);
  glDepthMask(GL_TRUE);
}
