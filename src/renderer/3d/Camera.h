#pragma once

#include "renderer/3d/Vector3.h"

// Where the world is seen from. The focus is kept relative to its 8x8-cell map block, so the
// floats stay small: the world is drawn relative to the camera's block and the view's own
// translation is only the focus inside that block. Offsets are stored negated: the focus is
// (block x x 8 - offset x, block y x 8 - offset y, -offset z).
//
// Every member that touches OpenGL has a core that works on plain matrices (ViewMatrix,
// RotationMatrix, the GetPickRay that takes the projection), so the maths runs without GL.
class Camera {
 public:
  Camera();
  virtual ~Camera() = default;

  // Focus at block 0, 0 with no offset; pitch and roll 0, yaw 225, zoom 8; marked changed.
  virtual void Reset();
  // Loads the camera's view as the GL modelview matrix.
  virtual void ApplyView();
  // The same without the translations, for the sky box.
  virtual void ApplyRotation();
  // Adds the deltas (degrees) and holds the pitch in its range; switches roof cutting.
  virtual void Rotate(float pitchDelta, float rollDelta, float yawDelta);
  // Moves the focus by distance cells along the yaw direction, wrapping into the next block.
  virtual void Move(float distance);
  // Zooms in (negative) or out, into first person below -3.2.
  void Zoom(float delta);

  // The focus in world cells and game z units (z truncated toward zero).
  void GetPosition(float& x, float& y, float& z) const;

  // translate (0, 0, -zoom - 5), rotate pitch - 45 about x, roll about y, -yaw about z,
  // scale (-1, 1, 1), translate (offset x - 0.5, offset y - 0.5, (offset z - 15) x 0.1).
  void ViewMatrix(float out[16]) const;
  void RotationMatrix(float out[16]) const;

  // The world ray under a window pixel (y grows downward), from the current GL projection.
  void GetPickRay(int mouseX, int mouseY, Vector3& direction, Vector3& origin) const;
  void GetPickRay(const float projection[16], int mouseX, int mouseY, Vector3& direction,
                  Vector3& origin) const;

  // Copies the GL projection and modelview matrices into the camera, for Project.
  void StoreMatrices();
  // The window pixel of a world point (relative to the camera's block, z x 0.1), from the
  // stored matrices. False, with the pixel left alone, for a point on or behind the eye plane.
  bool Project(const Vector3& point, int& screenX, int& screenY) const;

  float projection[16];
  float modelview[16];
  float offsetX = 0, offsetY = 0, offsetZ = 0;
  float pitch = 0, roll = 0, yaw = 0;
  int blockX = 0, blockY = 0;
  float zoom = 0;
  // Set by everything that moves the camera; the renderer reads and clears it once a frame.
  bool changed = false;
};

extern Camera pCamera;

// Camera state that the renderer and the scripts share with the camera.
extern bool cameraFirstPerson;   // set while the zoom is below -3.2
extern int cameraRoofCutting;    // 1: the renderer hides the roofs above the player
extern bool cameraPitchLimited;  // the last rotation was held at the lower pitch bound
