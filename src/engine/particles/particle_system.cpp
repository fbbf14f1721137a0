/*
 * Simulates particles on the CPU in world space. Play sorts a copy of the bursts and starts a
 * cycle; each update then ages the living particles, emits what has come due and checks whether
 * the system is finished. Emission and playing are separate states: emission can end while
 * particles still fly, and `stopped` is raised only when both are over.
 */
#include "engine/particles/particle_system.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"

namespace engine {

void ParticleSystem::Play() {
  particles_.reserve(maxParticles);
  // Working from a copy means edits to bursts take effect at the next Play.
  schedule_ = bursts;
  std::stable_sort(schedule_.begin(), schedule_.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  nextBurst_ = 0;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  playing_ = true;
  emitting_ = true;
  EmitDue();
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  FinishIfDone();
}

void ParticleSystem::Clear() {
  particles_.clear();
  FinishIfDone();
}

void ParticleSystem::Emit(int count) {
  RandomSource& random = Random::Source();
  const glm::vec3 origin = transform().position();
  for (int i = 0; i < count; ++i) Spawn(random, origin);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

// Hiding an effect (as a pool does) drops it without a stop notice.
void ParticleSystem::OnDisable() {
  particles_.clear();
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::OnUpdate() {
  if (!playing_) return;
  const float dt = Time::deltaTime();
  // Ageing comes before emission, so new particles are first drawn at their starting position and
  // age.
  Age(dt);
  if (emitting_) {
    cycleTime_ += dt;
    rateCarry_ += rateOverTime * dt;
    // Bursts late in the cycle must come out before the wrap below resets the index.
    EmitDue();
    if (cycleTime_ >= duration) {
      if (loop && duration > 0.0f) {
        // Keeps the overshoot so loops do not drift: with a duration of 1, a time of 1.2 becomes
        // 0.2, and the second EmitDue sends bursts due by then.
        cycleTime_ = std::fmod(cycleTime_, duration);
        nextBurst_ = 0;
        EmitDue();
      } else {
        emitting_ = false;
      }
    }
  }
  FinishIfDone();
}

void ParticleSystem::Age(float dt) {
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so removal is cheap but order is not kept. The index
      // stays put so that the moved particle is aged too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    p.size = p.startSize * sizeOverLifetime.Evaluate(life);
    p.color = glm::vec4(glm::vec3(p.startColor), p.startColor.a * alphaOverLifetime.Evaluate(life));
    ++i;
  }
}

void ParticleSystem::EmitDue() {
  int count = 0;
  while (nextBurst_ < schedule_.size() && schedule_[nextBurst_].time <= cycleTime_) count += schedule_[nextBurst_++].count;
  // The fraction is carried over: at 10 per second and 0.016 s frames, 0.16 builds up per frame,
  // and the seventh reaches 1.12, emits one and keeps 0.12.
  const float whole = std::floor(rateCarry_);
  count += static_cast<int>(whole);
  rateCarry_ -= whole;
  if (count > 0) Emit(count);
}

void ParticleSystem::Spawn(RandomSource& random, const glm::vec3& origin) {
  if (particles_.size() >= maxParticles) return;
  Particle p;
  // Keeps the lifetime above zero, since Age divides by it.
  p.lifetime = std::max(1e-3f, random.Range(startLifetime.x, startLifetime.y));
  p.startSize = p.size = random.Range(startSize.x, startSize.y);
  p.startColor = p.color = startColor;
  const float speed = random.Range(startSpeed.x, startSpeed.y);
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  glm::vec3 from{0.0f};
  switch (shape) {
    case EmissionShape::Point: {
      const float angle = random.Range(0.0f, glm::two_pi<float>());
      direction = {std::cos(angle), std::sin(angle), 0.0f};
      break;
    }
    case EmissionShape::Circle: {
      const float angle = random.Range(0.0f, glm::two_pi<float>());
      direction = {std::cos(angle), std::sin(angle), 0.0f};
      // The square root spreads particles evenly over the disc's area; without it they would crowd
      // the centre.
      from = direction * (shapeRadius * std::sqrt(random.Value()));
      break;
    }
    case EmissionShape::Cone: {
      const float spread = glm::radians(random.Range(-shapeAngle, shapeAngle));
      const glm::vec3 axis = glm::length(shapeDirection) > 1e-6f ? glm::normalize(shapeDirection) : direction;
      const float c = std::cos(spread), s = std::sin(spread);
      // Rotates the axis about Z: straight up with a 25 degree spread becomes about (-0.42, 0.91).
      direction = {axis.x * c - axis.y * s, axis.x * s + axis.y * c, axis.z};
      from = direction * (shapeRadius * random.Value());
      break;
    }
  }
  const glm::quat turn = transform().rotation();
  p.position = origin + turn * from;
  p.velocity = turn * direction * speed;
  particles_.push_back(p);
}

void ParticleSystem::FinishIfDone() {
  if (!playing_ || emitting_ || !particles_.empty()) return;
  // Cleared before the event, so a listener can call Play again and the notice is not repeated.
  playing_ = false;
  stopped.Invoke();
}

}  // namespace engine
