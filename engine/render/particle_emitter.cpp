#include "engine/render/particle_emitter.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void ParticleEmitter::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("startColor", startColor);
  v.Field("startSize", startSize);
  v.Field("startSpeed", startSpeed);
  v.Field("startLifetime", startLifetime);
  v.Field("rateOverTime", rateOverTime);
  v.Field("burst", burst);
  v.Field("maxParticles", maxParticles);
  v.Field("duration", duration);
  v.Field("loop", loop);
  v.Field("coneAngle", coneAngle);
  v.Field("gravity", gravity);
  v.Field("playOnCreate", playOnCreate);
}

void ParticleEmitter::OnCreate() {
  ReserveForCap();
  if (playOnCreate) Play();
}

void ParticleEmitter::ReserveForCap() {
  // Room for the cap up front: a copy made for one shot allocates when it is created, not in
  // the frames that follow, and steady emission never reallocates.
  const std::size_t cap = static_cast<std::size_t>(std::clamp(maxParticles, 0, 100000));
  if (particles_.capacity() < cap) particles_.reserve(cap);
}

void ParticleEmitter::Play() {
  playing_ = true;
  play_time_ = 0;
  emit_carry_ = 0;
  if (burst > 0) Emit(burst);
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

glm::vec3 ParticleEmitter::RandomDirection() {
  Random& random = world() ? world()->effectsRandom() : GlobalRandom();
  // Uniform over the spherical cap of the cone: cos θ uniform in [cos(angle), 1].
  const float angle = std::clamp(coneAngle, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
  const float cosTheta = random.Range(std::cos(angle), 1.0f);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  return glm::normalize(transform().TransformDirection(local));
}

void ParticleEmitter::Emit(int count) {
  if (count <= 0) return;
  ReserveForCap();  // maxParticles may have grown since creation
  const glm::vec3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = RandomDirection() * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (!(dt > 0)) return;
  // Live particles age and move; those born in this step start at the emitter.
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  if (!playing_) return;
  float emitTime = dt;
  if (!loop) {
    emitTime = std::max(0.0f, std::min(dt, duration - play_time_));
  }
  play_time_ += dt;
  emit_carry_ += std::max(0.0f, rateOverTime) * emitTime;
  const int whole = static_cast<int>(std::floor(emit_carry_));
  emit_carry_ -= static_cast<float>(whole);
  Emit(whole);
  if (!loop && play_time_ >= duration) playing_ = false;
}

void ParticleEmitter::Update() {
  World* w = world();
  if (w) Simulate(w->clock().deltaTime());
}

}  // namespace engine

