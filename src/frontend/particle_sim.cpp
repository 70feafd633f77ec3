#include "frontend/particle_sim.h"

#include <algorithm>

#include "platform/effects.h"
#include "platform/engine.h"

namespace fc::frontend {

float ParticleSim::random() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_) / 4294967295.0f * 2.0f - 1.0f;
}

void ParticleSim::update(Engine& engine, float dt) {
  constexpr float kGravity = 9.81f;
  constexpr size_t kMaxParticles = 20000;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= kGravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  std::map<std::pair<uint32_t, const void*>, float> carry;
  for (GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy()) continue;
    auto* ps = o->getComponent<ParticleSystem>();
    if (!ps || !ps->enabled() || !ps->isEmitting()) continue;
    const auto key = std::make_pair(o->ref().index(), static_cast<const void*>(ps));
    float due = emitCarry_[key] + ps->emissionRate * dt;
    const Vec3 origin = o->transform().position();
    const Vec3 forward = o->transform().forward();
    while (due >= 1.0f && particles_.size() < kMaxParticles) {
      due -= 1.0f;
      Particle p;
      p.position = origin;
      const Vec3 spread{random(), random(), random()};
      p.velocity = glm::normalize(forward + spread * 0.15f) * ps->startSpeed;
      p.color = ps->color;
      p.lifetime = std::max(0.05f, ps->lifetime);
      p.age = 0.0f;
      particles_.push_back(p);
    }
    carry[key] = std::min(due, 1.0f);
  }
  emitCarry_ = std::move(carry);
}

}  // namespace fc::frontend
