// The camera natives: turning, zooming, first person and the reset.

#include "csl/host/GameNatives.h"
#include "csl/host/NativeArgs.h"
#include "renderer/3d/Camera.h"

namespace {

constexpr float kTurnShare = 0.33333334f;  // a turn moves a third of the amount asked
constexpr float kZoomStep = 0.05f;
constexpr float kFirstPersonPitch = -45;
constexpr float kSelfViewZoom = -3.4f;

}  // namespace

ZString camera_move(ZCsl* csl) {
  const float angle = float(native::Int(csl, "amount")) * kTurnShare;
  switch (native::Int(csl, "dir")) {
    case 0:
      pCamera.Rotate(-angle, 0, 0);
      break;
    case 1:
      pCamera.Rotate(angle, 0, 0);
      break;
    case 2:
      pCamera.Rotate(0, 0, -angle);
      break;
    case 3:
      pCamera.Rotate(0, 0, angle);
      break;
    default:
      break;
  }
  return native::Ok();
}

ZString camera_zoom(ZCsl* csl) {
  const float step = float(native::Int(csl, "amount")) * kZoomStep;
  const int32_t type = native::Int(csl, "type");
  if (type == 0) pCamera.Zoom(-step);
  if (type == 1) pCamera.Zoom(step);
  return native::Ok();
}

// Zooming back to 0 leaves first person, so the pitch always changes here; with selfview the
// camera then zooms in to just behind the player.
ZString camera_firstperson(ZCsl* csl) {
  pCamera.Zoom(-pCamera.zoom);
  if (!cameraFirstPerson) pCamera.Rotate(kFirstPersonPitch, 0, 0);
  if (native::Int(csl, "selfview") != 0) pCamera.Zoom(kSelfViewZoom);
  return native::Ok();
}

ZString camera_reset(ZCsl*) {
  pCamera.Reset();
  cameraFirstPerson = false;
  return native::Ok();
}
