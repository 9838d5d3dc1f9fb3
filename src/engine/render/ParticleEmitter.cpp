/*
 * Moves particles on the CPU and keeps a list of the enabled emitters. Enabling an emitter
 * registers and starts it, an update advances its particles by the frame time, and disabling it
 * unregisters it and drops its particles. A Burst emits once, from Play; a Fountain emits from
 * Simulate while it is playing.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/RenderLists.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
std::vector<ParticleEmitter*>& EmitterList() {
  static std::vector<ParticleEmitter*> list;
  return list;
}
}  // namespace

const std::vector<ParticleEmitter*>& ParticleEmitter::Active() {
  return EmitterList();
}

void ParticleEmitter::OnEnable() {
  RenderLists::Add(EmitterList(), *this);
  Play();
}

void ParticleEmitter::OnDisable() {
  RenderLists::Remove(EmitterList(), *this);
  playing_ = false;
  Clear();
}

void ParticleEmitter::OnUpdate() {
  Simulate(Time::deltaTime());
}

void ParticleEmitter::Play() {
  playing_ = true;
  emitDebt_ = 0;
  if (kind == Kind::Burst) Emit(burstCount);
}

void ParticleEmitter::Stop() {
  playing_ = false;
}

void ParticleEmitter::Clear() {
  particles_.clear();
}

void ParticleEmitter::Emit(int count) {
  if (particles_.capacity() < static_cast<size_t>(maxParticles)) particles_.reserve(maxParticles);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  // A burst's 180 degrees makes cos(spread) -1, so cosTheta below runs from 1 to -1 and covers the
  // whole sphere.
  const float spread = glm::radians(kind == Kind::Burst ? 180.0f : spreadDegrees);
  for (int i = 0; i < count; ++i) {
    // The rest of the request is dropped once the emitter is full.
    if (static_cast<int>(particles_.size()) >= maxParticles) break;
    // A direction inside the cone around the local up axis, uniform over its solid angle.
    float cosTheta = 1.0f - unit(rng_) * (1.0f - std::cos(spread));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = unit(rng_) * 6.2831853f;
    Vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // A y of -0.5 becomes 0.6; the result stays at 0.2 or more, so normalize never meets a zero
    // vector.
    if (kind == Kind::Burst) local.y = std::abs(local.y) * 0.8f + 0.2f;  // bursts fly upwards
    Particle p;
    p.position = origin;
    p.velocity = rotation * glm::normalize(local) * speed * (0.55f + 0.45f * unit(rng_));
    p.color = colors.empty() ? Vec4(1) : colors[rng_() % colors.size()];
    p.lifetime = lifetime * (0.7f + 0.3f * unit(rng_));
    p.size = size * (0.7f + 0.6f * unit(rng_));
    p.spin = unit(rng_) * 6.2831853f;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  const float damping = std::max(0.0f, 1.0f - drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes the freed slot and i stays put, so the moved one is aged next.
      // Order is not kept.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.velocity *= damping;
    p.position += p.velocity * dt;
    p.spin += dt * 5.0f;
    ++i;
  }
  if (playing_ && kind == Kind::Fountain) {
    // The fraction carries over: at 0.48 particles a step the debt goes 0.48, 0.96, 1.44, so the
    // third step emits one and keeps 0.44.
    emitDebt_ += rate * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
}

}  // namespace engine
