#include "frontend/particle_sim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/effects.h"
#include "platform/engine.h"

namespace fc::frontend {

float ParticleSim::random() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_) / 4294967295.0f * 2.0f - 1.0f;
}

ParticleReach particleReach(Vec3 origin, Vec3 direction, float speed, float lifetime) {
  const float len = glm::length(direction);
  const Vec3 f = len > 1e-6f ? direction / len : kForward;
  const float life = std::max(0.05f, lifetime);
  // The path of a particle leaving straight along the forward: its ends and,
  // when it turns within its life, the top of its arc.
  const auto at = [&](float t) { return origin + f * speed * t - Vec3{0.0f, 0.5f * kParticleGravity * t * t, 0.0f}; };
  ParticleReach r{glm::min(at(0.0f), at(life)), glm::max(at(0.0f), at(life))};
  const float apex = f.y * speed / kParticleGravity;
  if (apex > 0.0f && apex < life) {
    r.min = glm::min(r.min, at(apex));
    r.max = glm::max(r.max, at(apex));
  }
  // The random turn (at most the spread on each axis) tilts the way out by an
  // angle whose sine is at most the turn's length; the particle strays from
  // that path by at most the angle times the way it flies, and is drawn
  // this wide.
  const float turn = std::asin(std::min(1.0f, kParticleSpread * std::sqrt(3.0f)));
  const Vec3 off{turn * speed * life + Particle{}.size * 0.5f};
  r.min -= off;
  r.max += off;
  // Stepped a frame at a time, gravity slows a particle before it moves, so
  // it falls up to half a frame's fall below the smooth arc (frames of up to
  // a fifteenth of a second).
  r.min.y -= 0.5f * kParticleGravity * life / 15.0f;
  return r;
}

void ParticleSim::update(Engine& engine, float dt) {
  constexpr size_t kMaxParticles = 20000;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= kParticleGravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // This frame's carries go into the spare list, which then changes places
  // with the last frame's: both keep their storage.
  std::vector<Carry>& carry = carryScratch_;
  carry.clear();
  for (GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy()) continue;
    auto* ps = o->getComponent<ParticleSystem>();
    if (!ps || !ps->enabled() || !ps->isEmitting()) continue;
    const auto key = std::make_pair(o->ref().index(), static_cast<const void*>(ps));
    const auto last = std::lower_bound(emitCarry_.begin(), emitCarry_.end(), key,
                                       [](const Carry& c, const Carry::first_type& k) { return c.first < k; });
    float due = (last != emitCarry_.end() && last->first == key ? last->second : 0.0f) + ps->emissionRate * dt;
    const Vec3 origin = o->transform().position();
    const Vec3 forward = o->transform().forward();
    while (due >= 1.0f && particles_.size() < kMaxParticles) {
      due -= 1.0f;
      Particle p;
      p.position = origin;
      const Vec3 spread{random(), random(), random()};
      p.velocity = glm::normalize(forward + spread * kParticleSpread) * ps->startSpeed;
      p.color = ps->color;
      p.lifetime = std::max(0.05f, ps->lifetime);
      p.age = 0.0f;
      particles_.push_back(p);
    }
    carry.emplace_back(key, std::min(due, 1.0f));
  }
  std::sort(carry.begin(), carry.end(), [](const Carry& a, const Carry& b) { return a.first < b.first; });
  emitCarry_.swap(carry);
}

}  // namespace fc::frontend
