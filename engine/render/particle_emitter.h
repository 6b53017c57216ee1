// ParticleEmitter: a minimal particle system — billboards emitted from the object's position,
// simulated in world space on the game clock (so a time scale of 0 freezes them).
//
// While playing it emits rateOverTime particles per second of game time (fractions carry over
// between frames) plus `burst` at each Play(); a non-looping emitter stops emitting after
// `duration` seconds. Each particle starts at the emitter's world position with startColor,
// startSize, startLifetime and a velocity of startSpeed in a random direction within
// coneAngle degrees of the object's forward (180 = every direction; drawn from the world's
// effectsRandom(), never from the stream the game's rules use), falls with gravity
// (world units/s², along −y), and dies when its age reaches its lifetime. At most maxParticles
// live at once; extra emissions are dropped. Update runs the simulation; the renderer draws
// particles() as camera-facing squares with the renderer's material.
#pragma once

#include "engine/render/renderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  Color color = Color::White();
  float size = 1;
  float age = 0;       // seconds lived
  float lifetime = 1;  // seconds it lives
};

class ParticleEmitter : public Renderer {
  LONGSHOT_COMPONENT(ParticleEmitter)

 public:
  Color startColor = Color::White();
  float startSize = 1;
  float startSpeed = 5;
  float startLifetime = 1;
  float rateOverTime = 10;
  int burst = 0;
  int maxParticles = 1000;
  float duration = 5;
  bool loop = true;
  float coneAngle = 25;
  float gravity = 0;
  bool playOnCreate = true;

  void Fields(FieldVisitor& v) override;

  void Play();
  // Stops emitting; live particles play out unless clear is set.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits n particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  float playTime() const { return play_time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }

  // One simulation step of dt seconds (Update calls it with the game clock's frame time).
  void Simulate(float dt);

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  void ReserveForCap();
  glm::vec3 RandomDirection();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float play_time_ = 0;
  float emit_carry_ = 0;
};

}  // namespace engine
