#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/particles/particle.h"

namespace engine {

class RandomSource;

enum class EmissionShape {
  Point,   // from the object's position in every direction of the XY plane
  Circle,  // from anywhere inside shapeRadius, outwards
  Cone,    // along shapeDirection (turned with the object), spread by up to shapeAngle either side
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

// Emits bursts (and optionally a steady rate) of particles that fly, fall and fade on game
// time, drawn from the engine's random source. Once stopped and empty it raises `stopped`,
// once per play, which is how a pooled effect knows to go back to its pool.
class ParticleSystem : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Particles; }
  float duration = 1.0f;  // one emission cycle
  bool loop = false;
  bool playOnEnable = true;
  std::vector<ParticleBurst> bursts{{0.0f, 10}};
  float rateOverTime = 0.0f;  // particles per second while emitting
  std::size_t maxParticles = 256;

  glm::vec2 startLifetime{1.0f, 1.0f};  // min, max seconds
  glm::vec2 startSpeed{1.0f, 2.0f};     // min, max world units per second
  glm::vec2 startSize{0.2f, 0.2f};      // min, max world units (diameter)
  glm::vec4 startColor{1.0f};           // its alpha is the particles' starting alpha
  glm::vec3 gravity{0.0f};              // world units per second squared

  EmissionShape shape = EmissionShape::Point;
  float shapeRadius = 0.0f;
  glm::vec3 shapeDirection{0.0f, 1.0f, 0.0f};
  float shapeAngle = 25.0f;  // degrees

  // Over the normalised lifetime (0 at birth, 1 at death); multiply start size and alpha.
  AnimationCurve sizeOverLifetime = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  AnimationCurve alphaOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

  Event<> stopped;

  // Restarts the cycle (live particles stay); bursts due at time 0 come out at once.
  void Play();
  // Ends emission; the system stops when the last particle dies, or at once with clear.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Age(float dt);
  void EmitDue();
  void Spawn(RandomSource& random, const glm::vec3& origin);
  void FinishIfDone();

  std::vector<Particle> particles_;
  std::vector<ParticleBurst> schedule_;  // bursts by time, for the running cycle
  std::size_t nextBurst_ = 0;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
