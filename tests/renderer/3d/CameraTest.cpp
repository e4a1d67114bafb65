/*
 * Exercises the camera's movement, limits, projection and picking with no GL window set up. The
 * earlier tests rotate, zoom and move the camera, then read its fields and the global flags and
 * settings those calls change, which is why the fixture sets them before each test and restores
 * them after. The later tests place the camera first and then call StandardView, because the
 * matrices used by Project and GetPickRay are computed from the fields at that moment.
 */
#include "renderer/3d/Camera.h"

#include "Config.h"
#include "renderer/3d/Matrix.h"
#include "renderer/3d/RayTests.h"
#include "renderer/3d/TestProjection.h"

#include <gtest/gtest.h>

namespace {

// A fresh camera with the default settings; the shared flags and settings come back after.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown restores these by index, so the order here and there must stay the same.
    saved_ = {MAXANGLE, MAXZOOM, PERSPECTIVE, WIDTH, HEIGHT, cameraRoofCutting};
    MAXANGLE = 75;
    MAXZOOM = 10;
    PERSPECTIVE = 0;
    WIDTH = 640;
    HEIGHT = 480;
    cameraFirstPerson = false;
    cameraPitchLimited = false;
    cameraRoofCutting = 1;
  }
  void TearDown() override {
    MAXANGLE = saved_[0];
    MAXZOOM = saved_[1];
    PERSPECTIVE = saved_[2];
    WIDTH = saved_[3];
    HEIGHT = saved_[4];
    cameraRoofCutting = saved_[5];
    cameraFirstPerson = false;
    cameraPitchLimited = false;
  }

  Camera camera_;
  std::array<int, 6> saved_{};
};

TEST_F(CameraTest, ResetValues) {
  camera_.blockX = 5;
  camera_.zoom = 1;
  camera_.changed = false;
  camera_.Reset();
  EXPECT_EQ(camera_.yaw, 225);
  EXPECT_EQ(camera_.zoom, 8);
  EXPECT_EQ(camera_.blockX, 0);
  EXPECT_TRUE(camera_.changed);
}

TEST_F(CameraTest, PitchIsHeldInItsRange) {
  camera_.Rotate(-100, 0, 0);
  EXPECT_EQ(camera_.pitch, -30);
  EXPECT_TRUE(cameraPitchLimited);
  // From -30 a turn of 200 would give 170; it is held at 45, and reaching the upper limit does not
  // set the flag that the lower one sets.
  camera_.Rotate(200, 0, 0);
  EXPECT_EQ(camera_.pitch, 45);
  EXPECT_FALSE(cameraPitchLimited);

  cameraFirstPerson = true;
  camera_.Rotate(-200, 0, 0);
  // 45 - 200 = -155 is held at -75, the negative of the MAXANGLE set in SetUp, instead of the -30
  // that applies outside first person.
  EXPECT_EQ(camera_.pitch, -75);
}

TEST_F(CameraTest, RotationSwitchesRoofCutting) {
  camera_.zoom = 0;
  camera_.Rotate(-40, 0, 0);  // looking up from close by: roofs stay
  EXPECT_EQ(cameraRoofCutting, 0);
  camera_.Rotate(20, 0, 0);
  EXPECT_EQ(cameraRoofCutting, 1);
  // In first person a rotation never switches it back on.
  cameraRoofCutting = 0;
  cameraFirstPerson = true;
  camera_.Rotate(1, 0, 0);
  EXPECT_EQ(cameraRoofCutting, 0);
}

TEST_F(CameraTest, ZoomIntoFirstPersonAndItsLimits) {
  // Zoom adds to the starting 8: 8 - 10 = -2 is still outside first person, and a further -1.5
  // gives -3.5, which is inside. The limits are -5 and MAXZOOM, here 10.
  camera_.Zoom(-10);
  EXPECT_FLOAT_EQ(camera_.zoom, -2);
  EXPECT_FALSE(cameraFirstPerson);
  camera_.Zoom(-1.5f);
  EXPECT_FLOAT_EQ(camera_.zoom, -3.5f);
  EXPECT_TRUE(cameraFirstPerson);
  EXPECT_EQ(PERSPECTIVE, 1);
  camera_.Zoom(-10);
  EXPECT_FLOAT_EQ(camera_.zoom, -5);
  camera_.Zoom(100);
  EXPECT_FLOAT_EQ(camera_.zoom, 10);
  EXPECT_FALSE(cameraFirstPerson);
  EXPECT_EQ(PERSPECTIVE, 1);  // stays
}

TEST_F(CameraTest, ZoomAfterAHeldPitchSwitchesRoofCuttingByDistance) {
  camera_.Rotate(-100, 0, 0);
  ASSERT_TRUE(cameraPitchLimited);
  // 8 - 8 = 0 is close enough to turn roof cutting off while the pitch is held; 0.5 is already far
  // enough to turn it on again.
  camera_.Zoom(-8);
  EXPECT_EQ(cameraRoofCutting, 0);
  camera_.Zoom(0.5f);
  EXPECT_EQ(cameraRoofCutting, 1);
}

TEST_F(CameraTest, MoveWrapsIntoTheNextBlock) {
  struct Case {
    float yaw, offsetX, expectedOffsetX;
    int expectedBlockX;
  } cases[] = {
      {90, 7.5f, 6.5f, 10},
      {270, 7.5f, 0.5f, 9},
      {90, -7.5f, -0.5f, 11},
  };
  for (const Case& c : cases) {
    camera_.Reset();
    camera_.blockX = 10;
    camera_.yaw = c.yaw;
    camera_.offsetX = c.offsetX;
    camera_.changed = false;
    camera_.Move(1);
    EXPECT_NEAR(camera_.offsetX, c.expectedOffsetX, 1e-4) << c.yaw << " " << c.offsetX;
    EXPECT_EQ(camera_.blockX, c.expectedBlockX);
    EXPECT_TRUE(camera_.changed);
  }
}

TEST_F(CameraTest, PositionIsTheNegatedOffsetInsideTheBlock) {
  camera_.blockX = 3;
  camera_.blockY = 4;
  camera_.offsetX = -2.5f;
  camera_.offsetY = 1;
  camera_.offsetZ = -7.8f;
  float x, y, z;
  camera_.GetPosition(x, y, z);
  // 3 * 8 + 2.5 = 26.5, and below 4 * 8 - 1 = 31; the height 7.8 loses its fraction.
  EXPECT_FLOAT_EQ(x, 26.5f);
  EXPECT_FLOAT_EQ(y, 31);
  EXPECT_FLOAT_EQ(z, 7);
}

// The view the renderer sets up, for projecting and picking.
void StandardView(Camera& camera, float projection[16]) {
  PerspectiveMatrix(projection, 45, 640.0f / 480.0f, 0.1f, 200);
  memcpy(camera.projection, projection, 16 * sizeof(float));
  camera.ViewMatrix(camera.modelview);
}

TEST_F(CameraTest, AProjectedPointIsPickedBack) {
  camera_.offsetX = -3;
  camera_.offsetY = -4;
  camera_.offsetZ = -10;
  camera_.Rotate(-15, 0, 30);
  float projection[16];
  StandardView(camera_, projection);

  // Around the focus, which is drawn at (0.5 - offset x, 0.5 - offset y, (15 - offset z) x 0.1).
  const Vector3 points[] = {{3.5f, 4.5f, 2.5f}, {3, 4, 1}, {6, 6, 2}, {1, 3, 2}};
  for (const Vector3& p : points) {
    int sx = -1, sy = -1;
    ASSERT_TRUE(camera_.Project(p, sx, sy)) << p.x << ", " << p.y;
    ASSERT_GE(sx, 0);
    ASSERT_LT(sx, 640);
    ASSERT_GE(sy, 0);
    ASSERT_LT(sy, 480);
    Vector3 direction, origin;
    camera_.GetPickRay(projection, sx, sy, direction, origin);
    EXPECT_NEAR(Length(direction), 1, 1e-5);
    float t;
    float missSq = PointLineDistanceSq(direction, p, origin, t);
    EXPECT_GT(t, 0);
    // Within the size of a pixel at that distance (the pixel is truncated).
    float pixel = t * 2.0f * 0.4142f / 480;
    EXPECT_LT(std::sqrt(missSq), 2 * pixel) << p.x << ", " << p.y;
  }
}

TEST_F(CameraTest, PointsBehindTheEyeAreNotProjected) {
  float projection[16];
  StandardView(camera_, projection);
  float inverse[16];
  // The columns of the inverted view are the camera's axes in world space: 0 points right, 2
  // points backwards, and 3 is the eye position.
  InvertMatrix(camera_.modelview, inverse);
  const Vector3 eye{inverse[12], inverse[13], inverse[14]};
  const Vector3 ahead{-inverse[8], -inverse[9], -inverse[10]};  // the view looks down -z
  int sx = 123, sy = 456;
  EXPECT_FALSE(camera_.Project(eye, sx, sy));
  EXPECT_FALSE(camera_.Project(eye - ahead * 5, sx, sy));
  // A refused point leaves the caller's pixel as it was.
  EXPECT_EQ(sx, 123);
  EXPECT_EQ(sy, 456);
  // A point in front but far to the side gives a bounded pixel.
  const Vector3 right{inverse[0], inverse[1], inverse[2]};
  EXPECT_TRUE(camera_.Project(eye + ahead + right * 1e6f, sx, sy));
  // Unbounded, this point would land some 579 million pixels to the right; the result is capped at
  // one million.
  EXPECT_EQ(sx, 1000000);
}

TEST_F(CameraTest, CameraFarOutsideTheMapStillProjects) {
  // 2000000000 * 8 does not fit in a 32-bit int, and floats near 16 billion are 1024 apart, so the
  // fields are far beyond any useful precision.
  camera_.blockX = 2000000000;
  camera_.offsetX = 1e7f;
  float projection[16];
  StandardView(camera_, projection);
  int sx, sy;
  camera_.Project({0, 0, 0}, sx, sy);  // whatever it answers, no undefined conversion
  Vector3 direction, origin;
  camera_.GetPickRay(projection, 320, 240, direction, origin);
  EXPECT_NEAR(Length(direction), 1, 1e-3);
}

}  // namespace
