#pragma once

// The shapes particles are emitted from. Each emission gives a random 4x4 transform laid out
// for TransformVector, which reads a matrix row by row: the translation stands in elements 3,
// 7 and 11. A particle starts where the product of its definition's transforms puts the origin.
namespace Particle {

class cEmissionDefinition {
 public:
  virtual ~cEmissionDefinition() = default;
  virtual void GetTransform(float m[16]) const = 0;
};

// Turns the z axis toward the direction of angle2 degrees from z, angle1 degrees round it
// from x. The turn is the same for every particle, so it is worked out once.
class cEmission_Rotation : public cEmissionDefinition {
 public:
  cEmission_Rotation(float angle1, float angle2);
  void GetTransform(float m[16]) const override;

 private:
  float turn_[16];
};

// An offset of average +- variance along each axis, drawn for y, x and z in that order.
class cEmission_Translation : public cEmissionDefinition {
 public:
  cEmission_Translation(float average, float variance) : average_(average), variance_(variance) {}
  void GetTransform(float m[16]) const override;

 private:
  float average_, variance_;
};

// A point of the disc of the radius in the xy plane.
class cEmission_Circle : public cEmissionDefinition {
 public:
  explicit cEmission_Circle(float radius) : radius_(radius) {}
  void GetTransform(float m[16]) const override;

 private:
  float radius_;
};

// A point of the ball of the radius.
class cEmission_Sphere : public cEmissionDefinition {
 public:
  explicit cEmission_Sphere(float radius) : radius_(radius) {}
  void GetTransform(float m[16]) const override;

 private:
  float radius_;
};

// The rotation of cEmission_Rotation for angles in degrees; the identity for angle2 0.
void RotationToward(float m[16], float angle1, float angle2);
// m's 3x3 part applied to v, in TransformVector's reading, the translation left out.
void RotateVector(float out[3], const float m[16], const float v[3]);

}  // namespace Particle
