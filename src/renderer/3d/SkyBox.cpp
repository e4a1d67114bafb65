/*
 * Draws the sky as up to five textured quads around the eye. Load fills one texture slot per face
 * and Draw skips the slots left empty; both index the same shape table, whose rows must stay in
 * the order of the Face enumerators.
 */
#include "renderer/3d/SkyBox.h"

#include <GL/gl.h>

#include "renderer/Texture.h"

namespace {

struct FaceShape {
  const char* suffix;
  float corners[4][3];
};

// In cells around the eye; the faces overlap a little at their edges so that no seam shows.
const FaceShape kShapes[SkyBox::kFaces] = {
    {"_east.jpg", {{1.995f, -2.005f, 2}, {1.995f, -2.005f, -2}, {1.995f, 2.005f, -2}, {1.995f, 2.005f, 2}}},
    {"_top.jpg",
     {{2.005f, -2.005f, 1.995f}, {2.005f, 2.005f, 1.995f}, {-2.005f, 2.005f, 1.995f}, {-2.005f, -2.005f, 1.995f}}},
    {"_west.jpg", {{-1.995f, 2.005f, 2}, {-1.995f, 2.005f, -2}, {-1.995f, -2.005f, -2}, {-1.995f, -2.005f, 2}}},
    {"_north.jpg", {{-2, -2, 2}, {-2, -2, -2}, {2, -2, -2}, {2, -2, 2}}},
    {"_south.jpg", {{2, 2, 2}, {2, 2, -2}, {-2, 2, -2}, {-2, 2, 2}}},
};

// Matches the corner order of the shapes: on the four side faces v is 0 at the upper edge and 1 at
// the lower.
const float kTextureCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

}  // namespace

// Defined here, where Texture is a complete type, as the unique_ptr members need to delete it.
SkyBox::SkyBox() = default;
SkyBox::~SkyBox() = default;

void SkyBox::Load(const std::string& name) {
  // Emptying first keeps a face that fails to load from showing the previous sky's image.
  Free();
  for (int face = 0; face < kFaces; ++face) {
    auto texture = std::make_unique<Texture>();
    if (LoadTexture(name + kShapes[face].suffix, *texture)) faces_[face] = std::move(texture);
  }
}

void SkyBox::Free() {
  for (auto& face : faces_) face.reset();
}

void SkyBox::Draw() const {
  glColor4f(1, 1, 1, 1);
  for (int face = 0; face < kFaces; ++face) {
    if (!faces_[face]) continue;
    glBindTexture(GL_TEXTURE_2D, faces_[face]->GetName());
    glBegin(GL_QUADS);
    for (int corner = 0; corner < 4; ++corner) {
      glTexCoord2fv(kTextureCorners[corner]);
      glVertex3fv(kShapes[face].corners[corner]);
    }
    glEnd();
  }
}
