/*
 * Turns the focus, angles and zoom into a view matrix, and converts between window pixels and
 * world space. The view is built in one place, which both the GL loading and the pick ray use,
 * while projecting a point relies on matrices captured earlier from GL, so the capture must follow
 * the loading of the view. Rotating and zooming share the global first-person, roof and
 * pitch-limit state, so the effect of one depends on what the other did before.
 */
#include "renderer/3d/Camera.h"

#include "Config.h"
#include "renderer/3d/Matrix.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const float kDegreesToRadians = 0.01745328f;
// Beyond this a projected pixel means nothing, and the conversion to int stays defined.
const float kScreenLimit = 1.0e6f;

// m becomes m x n.
void PostMultiply(float m[16], const float n[16]) {
  // MatrixMultiply leaves its result in the second argument, so n is copied to stay unchanged.
  float product[16];
  memcpy(product, n, sizeof(product));
  MatrixMultiply(m, product);
  memcpy(m, product, sizeof(product));
}

void PostTranslate(float m[16], float x, float y, float z) {
  float t[16];
  MatrixIdentity(t);
  t[12] = x;
  t[13] = y;
  t[14] = z;
  PostMultiply(m, t);
}

void PostRotate(float m[16], float degrees, float x, float y, float z) {
  float r[16];
  MatrixRotate(r, x, y, z, degrees * kDegreesToRadians);
  PostMultiply(m, r);
}

// The wrap of one axis of the focus into the neighbouring block; at most once per move.
void WrapOffset(float& offset, int& block) {
  // The focus itself does not move: block 3 with offset 8.5 is 24 - 8.5 = 15.5, and block 2 with
  // offset 0.5 is 16 - 0.5 = 15.5.
  if (offset > 8) {
    offset -= 8;
    --block;
  } else if (offset < -8) {
    offset += 8;
    ++block;
  }
}

}  // namespace

Camera::Camera() {
  // Gives Project defined matrices to work with before the first StoreMatrices.
  MatrixIdentity(projection);
  MatrixIdentity(modelview);
  Reset();
}

void Camera::Reset() {
  offsetX = offsetY = offsetZ = 0;
  pitch = roll = 0;
  yaw = 225;
  blockX = blockY = 0;
  zoom = 8;
  changed = true;
}

void Camera::RotationMatrix(float out[16]) const {
  MatrixIdentity(out);
  PostRotate(out, pitch - 45, 1, 0, 0);
  PostRotate(out, roll, 0, 1, 0);
  PostRotate(out, -yaw, 0, 0, 1);
  float mirror[16];
  MatrixIdentity(mirror);
  mirror[0] = -1;
  PostMultiply(out, mirror);
}

void Camera::ViewMatrix(float out[16]) const {
  MatrixIdentity(out);
  // Each later step acts on a point earlier, so a point is first shifted by the focus, then
  // mirrored and turned, and last pushed away from the eye: by 13 units at zoom 8, by none at zoom
  // -5.
  PostTranslate(out, 0, 0, -zoom - 5);
  float rotation[16];
  RotationMatrix(rotation);
  PostMultiply(out, rotation);
  PostTranslate(out, offsetX - 0.5f, offsetY - 0.5f, (offsetZ - 15) * 0.1f);
}

void Camera::ApplyView() {
  float view[16];
  ViewMatrix(view);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view);
  glEnable(GL_NORMALIZE);
}

void Camera::ApplyRotation() {
  float rotation[16];
  RotationMatrix(rotation);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(rotation);
  glEnable(GL_NORMALIZE);
}

void Camera::Rotate(float pitchDelta, float rollDelta, float yawDelta) {
  pitch += pitchDelta;
  roll += rollDelta;
  yaw += yawDelta;
  changed = true;

  // In first person MAXANGLE cancels out and the lowest pitch is 45 - 120 = -75; otherwise a
  // MAXANGLE of 60 gives -15.
  float firstPersonRange = cameraFirstPerson ? 120.0f - MAXANGLE : 0.0f;
  // Tests the pitch before it is clamped below, so the roof choice follows the requested angle.
  if (pitch < -35 && zoom < 0.5f) {
    cameraRoofCutting = 0;
  } else {
    cameraPitchLimited = false;
    if (!cameraFirstPerson) cameraRoofCutting = 1;
  }
  float lowest = 45.0f - MAXANGLE - firstPersonRange;
  if (pitch < lowest) {
    pitch = lowest;
    cameraPitchLimited = true;
  }
  if (pitch > 45) pitch = 45;
}

void Camera::Zoom(float delta) {
  zoom += delta;
  if (zoom > MAXZOOM) zoom = float(MAXZOOM);
  // With the pitch held at its bound, zooming across 0.5 switches the roofs without another
  // rotation.
  if (cameraPitchLimited) cameraRoofCutting = zoom >= 0.5f ? 1 : 0;
  if (zoom < -5) zoom = -5;
  changed = true;
  if (zoom < -3.2f) {
    cameraFirstPerson = true;
    PERSPECTIVE = 1;
  } else {
    cameraFirstPerson = false;
  }
}

void Camera::Move(float distance) {
  float radians = yaw * kDegreesToRadians;
  // Offsets are negated, so subtracting moves the focus forward: at yaw 225 a distance of 1 adds
  // about 0.71 to both offsets and lowers both focus coordinates. Up to 8 cells per call, a single
  // wrap keeps the offsets within -8 to 8.
  offsetX -= distance * std::sin(radians);
  offsetY -= distance * std::cos(radians);
  WrapOffset(offsetX, blockX);
  WrapOffset(offsetY, blockY);
  changed = true;
}

void Camera::GetPosition(float& x, float& y, float& z) const {
  // In floats: the block's first cell of a camera far outside the map may lie beyond int.
  x = float(blockX) * 8 - offsetX;
  y = float(blockY) * 8 - offsetY;
  z = -std::trunc(offsetZ);
}

void Camera::GetPickRay(int mouseX, int mouseY, Vector3& direction, Vector3& origin) const {
  float current[16];
  glGetFloatv(GL_PROJECTION_MATRIX, current);
  GetPickRay(current, mouseX, mouseY, direction, origin);
}

void Camera::GetPickRay(const float projectionMatrix[16], int mouseX, int mouseY, Vector3& direction,
                        Vector3& origin) const {
  // Maps the pixel to -1..1 and divides by the projection's scale, which gives the point on the
  // eye-space plane z = -1; the window's centre gives 0, 0.
  float nx = (2.0f * mouseX / WIDTH - 1.0f) / projectionMatrix[0];
  float ny = -(2.0f * mouseY / HEIGHT - 1.0f) / projectionMatrix[5];

  float inverse[16];
  ViewMatrix(inverse);
  InvertMatrix(inverse, inverse);
  // The translation column of the inverted view is the eye's place in the world.
  origin = {inverse[12], inverse[13], inverse[14]};
  const float eyePoint[4] = {nx, ny, -1, 1};
  float farPoint[4];
  MatrixMultiplyVector(inverse, eyePoint, farPoint);
  direction = Normalise(Vector3{farPoint[0], farPoint[1], farPoint[2]} - origin);
  // Starts the ray slightly in front of the eye.
  origin = origin + direction * 0.2f;
}

void Camera::StoreMatrices() {
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
}

bool Camera::Project(const Vector3& point, int& screenX, int& screenY) const {
  const float world[4] = {point.x, point.y, point.z, 1};
  float eye[4];
  float clip[4];
  MatrixMultiplyVector(modelview, world, eye);
  MatrixMultiplyVector(projection, eye, clip);
  // Written as a negation so that a NaN is refused as well.
  if (!(clip[3] > 1e-6f)) return false;
  float x = (clip[0] / clip[3] + 1) * WIDTH * 0.5f;
  float y = (1 - clip[1] / clip[3]) * HEIGHT * 0.5f;
  // Clamping would let a NaN through, and converting one to int is undefined.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  screenX = int(std::clamp(x, -kScreenLimit, kScreenLimit));
  screenY = int(std::clamp(y, -kScreenLimit, kScreenLimit));
  return true;
}
