// The particle emitter on the game clock.
#include "engine/render/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

class Emitter : public ::testing::Test {
 protected:
  // An object under an inactive parent is itself inactive, so the emitter does not start while its
  // fields are still being filled in. Otherwise playOnCreate could be read before it is set.
  ParticleEmitter* Make(bool playOnCreate) {
    // Fields are set before the emitter comes to life, as scene data would set them.
    SceneObject* parked = world.CreateObject("parked");
    parked->SetActive(false);
    SceneObject* o = world.CreateObject("fx", parked);
    auto* e = o->AddComponent<ParticleEmitter>();
    e->rateOverTime = 10;
    // Far longer than the runs that keep this value, so no particle dies and the count equals the
    // number emitted.
    e->startLifetime = 100;
    e->playOnCreate = playOnCreate;
    // Leaving the inactive parent is what brings the emitter to life, so the fields must be set by
    // now.
    o->SetParent(nullptr);
    parked->SetActive(true);
    return e;
  }
  // Goes through the world, so the clock's time scale applies; calling Simulate directly passes it
  // by.
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }
  World world;
};

TEST_F(Emitter, EmitsAtItsRateOnTheGameClock) {
  ParticleEmitter* e = Make(true);
  EXPECT_TRUE(e->isPlaying());
  Run(100, 0.01f);  // 1 s
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 10, 1);
  world.clock().SetTimeScale(0);
  Run(100, 0.01f);
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 10, 1) << "time scale 0 stops emission";
  world.clock().SetTimeScale(0.5f);
  // 100 frames of 0.01 s at half speed are 0.5 s, which adds 5 particles to the 10 already there.
  Run(100, 0.01f);  // 0.5 s of game time
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 15, 1);
}

TEST_F(Emitter, FractionsCarryOverBetweenFrames) {
  ParticleEmitter* e = Make(false);
  e->Play();
  // 10 per second in frames of 1/60 s: one every six frames, not zero every frame.
  for (int i = 0; i < 60; ++i) e->Simulate(1.0f / 60.0f);
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 10, 1);
}

TEST_F(Emitter, DoesNotPlayUnlessAsked) {
  ParticleEmitter* e = Make(false);
  Run(50, 0.02f);
  EXPECT_FALSE(e->isPlaying());
  EXPECT_EQ(e->particleCount(), 0u);
  // Emit adds particles even though the emitter is not playing.
  e->Emit(3);
  EXPECT_EQ(e->particleCount(), 3u);
}

TEST_F(Emitter, ParticlesTakeTheStartValuesAndDieAtTheirLifetime) {
  ParticleEmitter* e = Make(false);
  e->transform().SetPosition({1, 2, 3});
  e->startColor = {1, 0, 0, 0.5f};
  e->startSize = 0.2f;
  e->startSpeed = 4;
  e->startLifetime = 0.5f;
  e->coneAngle = 0;
  e->Emit(2);
  ASSERT_EQ(e->particleCount(), 2u);
  // Used only until the next Simulate, which changes the list; later checks fetch the particle
  // again.
  const Particle& p = e->particles()[0];
  EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(p.size, 0.2f);
  EXPECT_NEAR(p.velocity.z, 4, 1e-4) << "a cone of 0° shoots straight along forward";
  e->Simulate(0.25f);
  // From z = 3, a speed of 4 for 0.25 s reaches z = 4.
  EXPECT_NEAR(e->particles()[0].position.z, 4, 1e-4);
  // The age is now exactly 0.5, and a particle is removed on reaching its lifetime, not one step
  // later.
  e->Simulate(0.25f);
  EXPECT_EQ(e->particleCount(), 0u);
}

TEST_F(Emitter, DirectionsStayInsideTheCone) {
  ParticleEmitter* e = Make(false);
  e->transform().SetEulerAngles({0, 90, 0});  // forward is +x
  e->coneAngle = 30;
  e->maxParticles = 500;
  e->Emit(500);
  // For unit vectors the dot product is the cosine of the angle between them, so at least cos 30°,
  // about 0.866, means at most 30° off the axis.
  for (const Particle& p : e->particles())
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0)), std::cos(glm::radians(30.0f)) - 1e-4f);
}

TEST_F(Emitter, CapBurstAndDuration) {
  ParticleEmitter* e = Make(false);
  e->maxParticles = 5;
  // Nine are asked for, and the cap keeps five.
  e->Emit(9);
  EXPECT_EQ(e->particleCount(), 5u);
  // Passing true removes the living particles as well.
  e->Stop(true);
  EXPECT_EQ(e->particleCount(), 0u);

  e->maxParticles = 100;
  e->loop = false;
  e->duration = 0.5f;
  e->burst = 4;
  e->Play();
  // The burst comes out in Play itself, before any frame has run.
  EXPECT_EQ(e->particleCount(), 4u);
  Run(100, 0.01f);  // a full second: only the first half emits
  EXPECT_FALSE(e->isPlaying());
  // The burst of 4, plus 10 per second for the 0.5 s duration.
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 4 + 5, 1);
  EXPECT_TRUE(e->isAlive()) << "its particles live on";
  e->Stop();
  EXPECT_FALSE(e->isPlaying());
}

}  // namespace
}  // namespace engine
