// The renderer's side of the characters: the camera following the player, and each character
// drawn at its place with its shadow, its animation clock kept running.

#include "renderer/3d/Renderer3D.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

#include "Config.h"
#include "SDLEvent.h"
#include "SDLScreen.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/Texture.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/Whole.h"

namespace {

// A character's animation moves on at most this many seconds a frame, however long it took.
constexpr float kLongestAnimationStep = 0.1f;
// Lifts the shadow slightly, so that it does not compete in depth with ground at the character's
// own height.
constexpr float kShadowHeight = 0.01f;

// Clamped while still 64 bits wide, because narrowing an out-of-range value first would lose it.
int BlockOf(float cell) { return int(std::clamp<int64_t>(Whole(cell / 8), INT32_MIN, INT32_MAX)); }

// Without a screen the colour is opaque white at full intensity.
void SetDrawColour() {
  const float intensity = pSDLScreen ? pSDLScreen->GetDrawIntensity() : 1;
  const float alpha = pSDLScreen ? float(pSDLScreen->GetDrawAlpha()) / 255 : 1;
  glColor4f(intensity, intensity, intensity, alpha);
}

}  // namespace

cCharacter* Renderer3D::PlayerCharacter() { return pClient ? pCharacterList.Get(pClient->GetPlayerSerial()) : nullptr; }

void Renderer3D::FollowPlayer() const {
  const cCharacter* player = PlayerCharacter();
  if (!player) return;
  float x = 0, y = 0, z = 0;
  pCamera.GetPosition(x, y, z);
  // An exact comparison is enough to detect a move; a player standing still leaves the culling and
  // roof results of the last frame in use.
  if (x != player->x || y != player->y || z != player->z) {
    pCamera.blockX = BlockOf(player->x);
    pCamera.blockY = BlockOf(player->y);
    // The offsets are negated because they shift the world, not the eye: x 20 in block 2 gives -4.
    pCamera.offsetX = -(player->x - 8 * float(pCamera.blockX));
    pCamera.offsetY = -(player->y - 8 * float(pCamera.blockY));
    pCamera.offsetZ = -player->z;
    pCamera.changed = true;
  }
  // Marks the camera changed on every frame in this mode, even when the facing stayed the same. A
  // facing of 45 gives a yaw of 135.
  if (PERSPECTIVE == 1 && !(pSDLEvent && pSDLEvent->IsCameraDragging())) {
    pCamera.yaw = 180 - player->facing;
    pCamera.changed = true;
  }
}

void Renderer3D::DrawCharacters(uint32_t now) {
  if (!pClient) return;
  const cCharacter* player = PlayerCharacter();
  glEnable(GL_CULL_FACE);
  SetDrawColour();
  for (const auto& entry : pCharacterList.Characters()) {
    cCharacter& character = *entry.second;
    if (cameraFirstPerson && &character == player) continue;
    if (!InViewRange(Whole(character.x + 0.5f), Whole(character.y + 0.5f))) continue;
    glPushMatrix();
    // Subtracting the camera's block keeps the character in the same coordinates as the terrain;
    // the height shrinks to a tenth, as ten z units make one cell.
    glTranslatef(character.x - 8 * float(pCamera.blockX), character.y - 8 * float(pCamera.blockY),
                 character.z * 0.1f);
    DrawShadow();
    glPopMatrix();

    // Characters skipped above keep their old tick, so one returning after 5000 ms moves on by 0.1
    // seconds instead of 5.
    const float elapsed = std::min(float(now - character.animationTick) * 0.001f, kLongestAnimationStep);
    character.animationTick = now;
    SetDrawColour();
    character.SetAnimationTime(character.animationTime + elapsed);
  }
}

void Renderer3D::DrawShadow() const {
  // The quad reaches one cell from the translated origin towards positive x and y. Its corner
  // order fixes the winding, which counts because DrawCharacters turns face culling on.
  static const float kCorners[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  static const float kTextureCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The shadow's soft edge is all alpha, which the alpha test would cut away.
  glDisable(GL_ALPHA_TEST);
  if (shadow_) {
    glBindTexture(GL_TEXTURE_2D, shadow_->GetName());
  } else {
    // With no shadow image the quad is filled with the current draw colour.
    glDisable(GL_TEXTURE_2D);
  }
  glBegin(GL_QUADS);
  for (int corner = 0; corner < 4; ++corner) {
    glTexCoord2fv(kTextureCorners[corner]);
    glVertex3f(kCorners[corner][0], kCorners[corner][1], kShadowHeight);
  }
  glEnd();
  // Both states are switched on whatever they were before, so later drawing finds texturing and
  // the alpha test enabled.
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_ALPHA_TEST);
}
