#include "renderer/3d/Frustum.h"
#include "renderer/3d/Matrix.h"
#include "renderer/3d/RayTests.h"
#include "renderer/3d/WaterSineTable.h"
#include "renderer/3d/TestProjection.h"

#include <gtest/gtest.h>

namespace {

void ExpectMatrixNear(const float expected[16], const float actual[16], float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
}

TEST(Matrix, InverseOfASingularMatrixIsTheIdentity) {
  float zero[16] = {};
  float result[16];
  InvertMatrix(zero, result);
  float identity[16];
  MatrixIdentity(identity);
  ExpectMatrixNear(identity, result, 0);
}

TEST(Matrix, InverseTimesMatrixIsTheIdentityAlsoInPlace) {
  float m[16];
  MatrixRotate(m, 1, 2, 3, 0.7f);
  m[12] = 4;
  m[13] = -2;
  m[14] = 9;
  m[0] *= 2;  // no longer orthogonal
  float inverse[16];
  InvertMatrix(m, inverse);
  float inPlace[16];
  memcpy(inPlace, m, sizeof(m));
  InvertMatrix(inPlace, inPlace);
  ExpectMatrixNear(inverse, inPlace, 0);

  MatrixMultiply(m, inverse);  // inverse becomes m x inverse
  float identity[16];
  MatrixIdentity(identity);
  ExpectMatrixNear(identity, inverse);
}

TEST(Matrix, MultiplyAppliesTheRightOperandFirst) {
  float translate[16];
  MatrixIdentity(translate);
  translate[12] = 5;
  float scale[16];
  MatrixIdentity(scale);
  scale[0] = 2;
  // translate x scale: a point is scaled, then moved.
  MatrixMultiply(translate, scale);
  const float point[4] = {1, 0, 0, 1};
  float out[4];
  MatrixMultiplyVector(scale, point, out);
  EXPECT_FLOAT_EQ(out[0], 7);
  EXPECT_FLOAT_EQ(out[3], 1);
}

TEST(Matrix, RotationFollowsTheRightHandRuleAndHasNoTranslation) {
  float m[16];
  MatrixRotate(m, 0, 0, 2, 3.14159265f / 2);  // the axis is normalised
  const float xAxis[4] = {1, 0, 0, 1};
  float out[4];
  MatrixMultiplyVector(m, xAxis, out);
  EXPECT_NEAR(out[0], 0, 1e-6);
  EXPECT_NEAR(out[1], 1, 1e-6);
  EXPECT_NEAR(out[2], 0, 1e-6);
  EXPECT_EQ(m[12], 0);
  EXPECT_EQ(m[15], 1);
}

TEST(Matrix, TransformVectorReadsRowByRow) {
  float m[16];
  for (int i = 0; i < 16; ++i) m[i] = float(i);
  float out[3];
  TransformVector(out, m, 1, 10, 100);
  EXPECT_FLOAT_EQ(out[0], 0 + 10 + 200 + 3);
  EXPECT_FLOAT_EQ(out[1], 4 + 50 + 600 + 7);
  EXPECT_FLOAT_EQ(out[2], 8 + 90 + 1000 + 11);
}

// A camera at the origin looking down -z with a 90 degree field, near 1 and far 100.
class FrustumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    float projection[16];
    PerspectiveMatrix(projection, 90, 1, 1, 100);
    float modelview[16];
    MatrixIdentity(modelview);
    UpdateFrustum(projection, modelview);
  }
};

TEST_F(FrustumTest, PlanesAreNormalised) {
  for (const float* plane : pFrustum.planes) {
    EXPECT_NEAR(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2], 1, 1e-5);
  }
  // The near plane faces away from the eye: a point at z -1.5 is 0.5 inside it.
  const float* near = pFrustum.planes[Frustum::Near];
  EXPECT_NEAR(near[2] * -1.5f + near[3], 0.5f, 1e-4);
}

TEST_F(FrustumTest, SpheresInsideAreKeptAndOutsideRejected) {
  struct Case {
    Sphere sphere;
    bool visible;
  } cases[] = {
      {{0, 0, -10, 1}, true},     // straight ahead
      {{0, 0, -150, 1}, false},   // beyond the far plane
      {{0, 0, -100.5f, 1}, true}, // straddling the far plane
      {{30, 0, -10, 1}, false},   // off to the right
      {{11, 0, -10, 1}, true},    // its edge reaches inside the right plane
      {{0, -30, -10, 1}, false},  // below
      {{0, 0, 10, 1}, false},     // behind the eye
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SphereInFrustum(c.sphere, 0, 0), c.visible)
        << c.sphere.x << ", " << c.sphere.y << ", " << c.sphere.z;
  }
  // The offset moves the sphere: one off to the right comes back into view.
  EXPECT_TRUE(SphereInFrustum({30, 0, -10, 1}, -30, 0));
}

TEST_F(FrustumTest, DistanceTellsBeyondFromInFrontFromBehind) {
  EXPECT_EQ(SphereFrustumDistance({0, 0, -150, 1}, 0, 0), 0);
  EXPECT_NEAR(SphereFrustumDistance({0, 0, -10, 1}, 0, 0), 9 + 1, 1e-3);
  // A small sphere behind the eye lies outside the side planes, which meet at the eye.
  EXPECT_EQ(SphereFrustumDistance({0, 0, 10, 1}, 0, 0), 0);
  // A block-sized sphere just behind the eye reaches the side planes but not the near one.
  EXPECT_NEAR(SphereFrustumDistance({0, 0, 5, 5}, 0, 0), -1, 1e-4);
}

TEST(RayTriangle, HitsAndMisses) {
  const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
  const Vector3 down{0, 0, -1};
  struct Case {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    bool hit;
  } cases[] = {
      {"centre", {0.25f, 0.25f, 5}, down, true},
      {"vertex a", {0, 0, 5}, down, true},
      {"on the edge b-c", {0.5f, 0.5f, 5}, down, true},
      {"just outside b-c", {0.5f, 0.5001f, 5}, down, false},
      {"outside a-b", {0.5f, -0.001f, 5}, down, false},
      {"outside a-c", {-0.001f, 0.5f, 5}, down, false},
      {"parallel to the plane", {-1, 0.25f, 0}, {1, 0, 0}, false},
      {"from below", {0.25f, 0.25f, -5}, {0, 0, 1}, true},
  };
  for (const Case& c0 : cases) {
    float t = -1;
    EXPECT_EQ(RayTriangleIntersect(a, b, c, c0.direction, c0.origin, t), c0.hit) << c0.what;
  }
}

TEST(RayTriangle, DistanceIsWrittenAndItsSignLeftToTheCaller) {
  const Vector3 a{0, 0, 1}, b{2, 0, 1}, c{0, 2, 1};
  float t = 0;
  ASSERT_TRUE(RayTriangleIntersect(a, b, c, {0, 0, -2}, {0.5f, 0.5f, 5}, t));
  EXPECT_FLOAT_EQ(t, 2);  // in units of the direction's length
  // A triangle behind the origin is still a hit, with a negative t.
  ASSERT_TRUE(RayTriangleIntersect(a, b, c, {0, 0, 1}, {0.5f, 0.5f, 5}, t));
  EXPECT_FLOAT_EQ(t, -4);
  // A miss beside the triangle still reports where the plane was crossed.
  t = 0;
  EXPECT_FALSE(RayTriangleIntersect(a, b, c, {0, 0, -1}, {5, 5, 5}, t));
  EXPECT_FLOAT_EQ(t, 4);
}

TEST(PointLine, SquaredDistanceAndParameter) {
  float t = 0;
  EXPECT_FLOAT_EQ(PointLineDistanceSq({2, 0, 0}, {4, 3, 0}, {0, 0, 0}, t), 9);
  EXPECT_FLOAT_EQ(t, 2);
  EXPECT_FLOAT_EQ(PointLineDistanceSq({0, 0, 0}, {1, 2, 2}, {0, 0, 0}, t), 9);
  EXPECT_EQ(t, 0);
}

TEST(Normal, PointsUpForTheTerrainsVertexOrder) {
  // The terrain takes (x, y+1), (x+1, y+1), (x+1, y) of a flat cell.
  Vector3 n = CalcNormal({0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  EXPECT_FLOAT_EQ(n.z, 1);
  // A slope rising toward +x leans the normal toward -x.
  n = CalcNormal({0, 1, 0}, {1, 1, 1}, {1, 0, 1});
  EXPECT_LT(n.x, 0);
  EXPECT_NEAR(Length(n), 1, 1e-6);
}

TEST(WaterSineTable, RowsArePhaseAndColumnsPosition) {
  InitSinTable();
  EXPECT_FLOAT_EQ(pWaterSineTable.entry[0][0], 0);
  EXPECT_NEAR(pWaterSineTable.entry[0][1], 1, 1e-6);        // half a pi along the block
  EXPECT_NEAR(pWaterSineTable.entry[4][0], 0.7071068f, 1e-5);  // a quarter pi into the phase
  EXPECT_NEAR(pWaterSineTable.entry[16][0], 0, 1e-5);
  EXPECT_NEAR(pWaterSineTable.entry[16][1], -1, 1e-5);
}

}  // namespace
