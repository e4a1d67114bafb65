/*
 * Runs one effect from its first burst to the death of its last particle. Each Update steps the
 * effect toward its target, ages and drops the particles, then emits a burst if one is due. Emit
 * turns a definition's random draws into a particle that keeps its own motion and texture
 * rectangle, and BuildQuads later reads the surviving particles without changing them.
 */
#include "renderer/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "Game.h"

namespace {

// One coordinate of a moving effect: a step up when below the target, then a step down when
// above it, so that a distance that is no multiple of the step leaves it short of the target.
float StepToward(float value, float target) {
  // With target 0.75, a value of 0 becomes 0.5; the next call raises it to 1 and the second test
  // takes it back to 0.5.
  if (value < target) value += cParticleEffect::kMovingStep;
  if (value > target) value -= cParticleEffect::kMovingStep;
  return value;
}

}  // namespace

// Members are initialised in the order the class declares them, and this relies on it: nextBurst_
// reads the definition before it is moved into definition_, and the sizes read texture_ after it
// is filled. The definition must not be null; the texture may be.
cParticleEffect::cParticleEffect(std::shared_ptr<const cEffectDefinition> definition, TextureRef texture,
                                 uint32_t now, const Vector3& position)
    : texture_(std::move(texture)),
      nextBurst_(now + uint32_t(definition->time)),
      lastUpdate_(now),
      definition_(std::move(definition)),
      position_(position),
      textureWidth_(std::max(texture_ ? texture_->GetWidth() : 0, kSmallestTextureSize)),
      textureHeight_(std::max(texture_ ? texture_->GetHeight() : 0, kSmallestTextureSize)) {}

void cParticleEffect::SetTarget(const Vector3& target) {
  moving_ = true;
  target_ = target;
}

void cParticleEffect::Update(uint32_t now) {
  const float dt = GameTimeStep(now, lastUpdate_);
  lastUpdate_ = now;
  // Moving comes before the burst check, so an effect that arrives in this update emits nothing
  // more.
  if (moving_) Move();
  for (Particle::cParticle& particle : particles_) particle.Update(dt);
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle::cParticle& particle) { return particle.life < 0; }),
                   particles_.end());
  // The signed difference keeps working when the millisecond counter wraps: now 5 and nextBurst_
  // 4294967291 differ by 10, so the burst is due.
  if (active_ && int32_t(now - nextBurst_) >= 0) {
    Burst();
    if (definition_->appearType != 0) {
      // Counted from now and not from the due time, so a late update brings one burst and no
      // catching up.
      nextBurst_ = now + uint32_t(definition_->time);
    } else {
      active_ = false;
    }
  }
}

void cParticleEffect::Move() {
  position_ = {StepToward(position_.x, target_.x), StepToward(position_.y, target_.y),
               StepToward(position_.z, target_.z)};
  if (position_.x == target_.x && position_.y == target_.y && position_.z == target_.z) active_ = false;
}

void cParticleEffect::Burst() {
  for (const auto& definition : definition_->particles) {
    for (int32_t i = 0; i < definition->amount; ++i) Emit(*definition);
  }
}

void cParticleEffect::Emit(const cParticleDefinition& definition) {
  float m[16];
  definition.GetTransform(m);
  const float lifetime = definition.lifetime.Draw();
  // A lifetime of 2 s and an appear time of 500 ms give a life of 2.5, so the particle stays
  // hidden for its first half second.
  const float life = lifetime + definition.appearTime.Draw() * 0.001f;
  // A life beyond the floats would never run out.
  if (!std::isfinite(life)) return;
  Particle::cParticle particle(lifetime, life, {m[3], m[7], m[11]});
  float vector[3], turned[3];
  // Both motions share these buffers, so the speed has to be handed to the particle before the
  // acceleration is drawn.
  definition.speed.Draw(vector);
  if (definition.transformSpeed) Particle::RotateVector(turned, m, vector);
  const float* speed = definition.transformSpeed ? turned : vector;
  particle.AddVelocity(speed[0], speed[1], speed[2]);
  definition.acceleration.Draw(vector);
  if (definition.transformAcceleration) Particle::RotateVector(turned, m, vector);
  const float* acceleration = definition.transformAcceleration ? turned : vector;
  particle.SetAcceleration(acceleration[0], acceleration[1], acceleration[2]);
  particle.size = definition.size.Draw() * 0.01f;
  auto type = definition_->particleTypes.find(definition.particleType);
  // A type without a rectangle leaves the particle showing the whole texture.
  if (type != definition_->particleTypes.end()) {
    const cParticleTypeRect& rect = type->second;
    // In a texture 64 wide, x 16 and w 16 give left 0.25 and right 0.5.
    particle.left = float(rect.x) / float(textureWidth_);
    particle.top = float(rect.y) / float(textureHeight_);
    particle.right = particle.left + float(rect.w) / float(textureWidth_);
    particle.bottom = particle.top + float(rect.h) / float(textureHeight_);
  }
  particles_.push_back(particle);
}

void cParticleEffect::BuildQuads(const Vector3& right, const Vector3& up, const Vector3& origin,
                                 std::vector<ParticleVertex>& quads) const {
  const Vector3 at = position_ - origin;
  for (const Particle::cParticle& particle : particles_) particle.Render(right, up, at, quads);
}
