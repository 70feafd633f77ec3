#include "frontend/particle_sim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/surface_layers.h"

namespace fc::frontend {

namespace {

// Each effects kind's share of the budget: flames and droplets are what the
// player looks at; smoke puffs are few but large.
constexpr std::array<float, kParticleKinds> kShare{0.0f, 0.3f, 0.08f, 0.14f, 0.1f, 0.3f, 0.08f};

// A flame's tongue rises this share of its emitter's speed: the game's flame
// emitters are tuned for the space the fire fills, the drawn tongues burn
// slower and wider.
constexpr float kFlameRise = 0.35f;
constexpr float kFlameLifeStretch = 1.3f;
// What a fire gives off for every flame it sends, at the highest budget.
constexpr float kEmbersPerFlame = 0.06f;
constexpr float kSmokePerFlame = 0.02f;
// Smoke starts this far above the flames' source, and climbs at this speed.
constexpr float kSmokeStart = 1.4f;
constexpr float kSmokeRise = 1.1f;
// Wind drifts smoke and steam this way (metres a second).
constexpr Vec3 kWind{0.35f, 0.0f, 0.15f};
// A droplet that comes this close to a fire's flames (and up to kSteamAbove
// above them) lands on the fire.
constexpr float kSteamReach = 1.3f;
constexpr float kSteamAbove = 2.5f;
// Where droplets land: the ground the roads lie on.
constexpr float kGroundHeight = layers::kRoadTop;

Color shade(float grey, float alpha) { return {grey, grey, grey, alpha}; }

}  // namespace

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

ParticleLookNow particleLookNow(const Particle& p) {
  const float t = std::clamp(p.age / std::max(p.lifetime, 1e-3f), 0.0f, 1.0f);
  // Fades in over the first moments so nothing pops into being.
  const auto in = [t](float span) { return std::min(1.0f, t / span); };
  switch (p.kind) {
    case ParticleKind::Plain: return {p.size * (1.0f + t), 1.0f - t};
    // A tongue licks up, narrowing as it burns out.
    case ParticleKind::Flame: return {p.size * (1.0f - 0.45f * t), in(0.12f) * (1.0f - t * t)};
    case ParticleKind::Ember: return {p.size, (1.0f - t) * (0.6f + 0.4f * std::sin(p.seed * 40.0f + p.age * 25.0f))};
    // Smoke and steam swell as they rise and thin out to nothing.
    case ParticleKind::Smoke: return {p.size * (1.0f + 2.2f * t), in(0.15f) * (1.0f - t)};
    case ParticleKind::Steam: return {p.size * (1.0f + 3.0f * t), in(0.1f) * (1.0f - t) * (1.0f - t)};
    case ParticleKind::Droplet: return {p.size, 1.0f - t * t * t};
    case ParticleKind::Splash: return {p.size * (1.0f + 0.5f * t), 1.0f - t};
  }
  return {p.size, 1.0f - t};
}

ParticleSim::ParticleSim() {
  gathered_.reserve(64);
  emitCarry_.reserve(64);
  carryScratch_.reserve(64);
  setBudget(kDefaultEffectsBudget);
}

void ParticleSim::setBudget(int effectParticles) {
  budget_ = std::max(0, effectParticles);
  // Room for every kind's full share at once; reserving never drops particles.
  size_t total = kMaxPlainParticles;
  for (size_t k = 1; k < kParticleKinds; ++k) total += capacity(static_cast<ParticleKind>(k));
  if (particles_.capacity() < total) particles_.reserve(total);
}

size_t ParticleSim::capacity(ParticleKind kind) const {
  if (kind == ParticleKind::Plain) return kMaxPlainParticles;
  return static_cast<size_t>(static_cast<float>(budget_) * kShare[static_cast<size_t>(kind)]);
}

float ParticleSim::effectsRateScale() const {
  return std::clamp(static_cast<float>(budget_) / static_cast<float>(kDefaultEffectsBudget), 0.0f, 1.0f);
}

bool ParticleSim::spawn(const Particle& p) {
  size_t& n = counts_[static_cast<size_t>(p.kind)];
  if (n >= capacity(p.kind) || particles_.size() >= particles_.capacity()) return false;
  particles_.push_back(p);
  ++n;
  return true;
}

void ParticleSim::emitFire(const EmitterItem& e, int whole) {
  const float len = glm::length(e.direction);
  const Vec3 forward = len > 1e-6f ? e.direction / len : kUp;
  const float scale = effectsRateScale();
  const float strength = std::clamp(e.strength, 0.0f, 1.0f);
  for (int i = 0; i < whole; ++i) {
    Particle p;
    p.kind = ParticleKind::Flame;
    p.seed = random01();
    // Tongues start a little apart across the fire's bed and lean as they go.
    p.position = e.origin + Vec3{random() * 0.25f, 0.0f, random() * 0.25f};
    const Vec3 spread{random(), random() * 0.3f, random()};
    p.velocity = (forward + spread * 0.2f) * e.speed * kFlameRise;
    p.color = e.color;
    p.lifetime = std::max(0.05f, e.lifetime) * kFlameLifeStretch * (0.8f + 0.4f * random01());
    // Fewer tongues at a lower level are drawn larger to fill the same fire.
    p.size = (0.42f + 0.15f * random01()) * (1.0f + 0.35f * (1.0f - scale));
    spawn(p);

    const float give = 0.4f + 0.6f * scale;
    if (random01() < kEmbersPerFlame * give * 3.0f) {
      Particle ember;
      ember.kind = ParticleKind::Ember;
      ember.seed = random01();
      ember.position = e.origin + Vec3{random() * 0.4f, 0.1f, random() * 0.4f};
      ember.velocity = Vec3{random() * 0.9f, 2.0f + 1.5f * random01(), random() * 0.9f};
      ember.color = Color{1.0f, 0.55f + 0.3f * random01(), 0.15f, 1.0f};
      ember.lifetime = 1.1f + 0.9f * random01();
      ember.size = 0.035f + 0.025f * random01();
      spawn(ember);
    }
    if (random01() < kSmokePerFlame * give * 3.0f) {
      // A strong fire's smoke is dark and thick; a dying one's grey and thin.
      Particle smoke;
      smoke.kind = ParticleKind::Smoke;
      smoke.seed = random01();
      smoke.position = e.origin + Vec3{random() * 0.4f, kSmokeStart + 0.3f * random01(), random() * 0.4f};
      smoke.velocity = Vec3{random() * 0.3f, kSmokeRise * (0.8f + 0.4f * random01()), random() * 0.3f} + kWind;
      smoke.color = shade(0.5f - 0.34f * strength, 0.45f + 0.3f * strength);
      smoke.lifetime = 3.0f + 1.2f * random01();
      smoke.size = 0.55f + 0.25f * random01();
      spawn(smoke);
    }
  }
}

void ParticleSim::emitWater(const EmitterItem& e, int whole) {
  const float len = glm::length(e.direction);
  const Vec3 forward = len > 1e-6f ? e.direction / len : kForward;
  const float speed = e.speed * e.drawSpeedScale;
  for (int i = 0; i < whole; ++i) {
    Particle p;
    p.kind = ParticleKind::Droplet;
    p.seed = random01();
    // Each droplet leaves a moment into the frame, so a jet is an even
    // stream rather than a clump a frame.
    const Vec3 spread{random(), random(), random()};
    p.velocity = glm::normalize(forward + spread * 0.025f) * speed * (0.96f + 0.08f * random01());
    p.position = e.origin + p.velocity * (0.015f * random01());
    p.color = Color{e.color.r, e.color.g, e.color.b, 1.0f};
    p.lifetime = std::max(0.05f, e.lifetime);
    p.size = 0.05f + 0.03f * random01();
    spawn(p);
  }
}

void ParticleSim::landDroplet(const Particle& d, bool onFire) {
  if (random01() < 0.6f) {
    Particle s;
    s.kind = ParticleKind::Splash;
    s.seed = random01();
    s.position = Vec3{d.position.x, onFire ? d.position.y : kGroundHeight + 0.05f, d.position.z};
    s.velocity = Vec3{random() * 1.2f, 1.2f + 1.6f * random01(), random() * 1.2f} - d.velocity * 0.05f;
    s.color = Color{0.85f, 0.93f, 1.0f, 0.9f};
    s.lifetime = 0.3f + 0.25f * random01();
    s.size = 0.07f + 0.05f * random01();
    spawn(s);
  }
  // Water on a fire boils off in white clouds; on the ground it only mists.
  if (random01() < (onFire ? 0.45f : 0.06f)) {
    Particle s;
    s.kind = ParticleKind::Steam;
    s.seed = random01();
    s.position = d.position + Vec3{0.0f, 0.2f, 0.0f};
    s.velocity = Vec3{random() * 0.4f, onFire ? 1.4f : 0.5f, random() * 0.4f} + kWind;
    s.color = onFire ? shade(0.96f, 0.42f) : Color{0.9f, 0.95f, 1.0f, 0.25f};
    s.lifetime = (onFire ? 1.4f : 0.9f) + 0.5f * random01();
    s.size = onFire ? 0.35f : 0.25f;
    spawn(s);
  }
}

void ParticleSim::putOut(Vec3 flames) {
  const int puffs = 3 + static_cast<int>(5.0f * effectsRateScale());
  for (int i = 0; i < puffs; ++i) {
    Particle s;
    s.kind = ParticleKind::Steam;
    s.seed = random01();
    s.position = flames + Vec3{random() * 0.5f, 0.3f + 0.8f * random01(), random() * 0.5f};
    s.velocity = Vec3{random() * 0.3f, 0.9f + 0.6f * random01(), random() * 0.3f} + kWind;
    s.color = shade(0.95f, 0.55f);
    s.lifetime = 2.2f + 1.2f * random01();
    s.size = 0.5f + 0.3f * random01();
    spawn(s);
  }
}

void ParticleSim::update(Engine& engine, float dt) {
  gathered_.clear();
  for (GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy()) continue;
    auto* ps = o->getComponent<ParticleSystem>();
    if (!ps || !ps->enabled() || !ps->isEmitting()) continue;
    const auto* light = o->getComponent<PointLight>();
    if (!light && o->parent()) light = o->parent()->getComponent<PointLight>();
    gathered_.push_back({o->transform().position(), o->transform().forward(), ps->startSpeed, ps->lifetime, o->ref(),
                         ps->emissionRate, ps->color, ps->look, ps->drawSpeedScale,
                         light ? light->intensity : 1.0f, ps});
  }
  update(std::span<const EmitterItem>(gathered_), dt);
}

void ParticleSim::update(std::span<const EmitterItem> emitters, float dt) {
  elapsed_ += dt;
  hotSpotCount_ = 0;
  for (const EmitterItem& e : emitters)
    if (e.look == ParticleLook::Flame && hotSpotCount_ < kMaxHotSpots) hotSpots_[hotSpotCount_++] = e.origin;

  // Step everything; droplets that land are marked spent (age past their
  // life) and leave a splash, which joins the list after this pass.
  const size_t stepped = particles_.size();
  for (size_t i = 0; i < stepped; ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    switch (p.kind) {
      case ParticleKind::Plain:
      case ParticleKind::Droplet:
      case ParticleKind::Splash: p.velocity.y -= kParticleGravity * dt; break;
      case ParticleKind::Flame: p.velocity.y += 0.8f * dt; break;  // hot air speeds it up
      case ParticleKind::Ember: p.velocity.y -= 0.9f * dt; break;  // it rises on the heat, then cools
      case ParticleKind::Smoke:
      case ParticleKind::Steam: p.velocity.y *= 1.0f - 0.25f * dt; break;  // rising, slowly spent
    }
    p.position += p.velocity * dt;
    if (p.kind != ParticleKind::Droplet || p.age >= p.lifetime) continue;
    bool onFire = false;
    for (size_t h = 0; h < hotSpotCount_ && !onFire; ++h) {
      const Vec3 d = p.position - hotSpots_[h];
      onFire = d.y > -0.5f && d.y < kSteamAbove && d.x * d.x + d.z * d.z < kSteamReach * kSteamReach;
    }
    if (onFire || p.position.y <= kGroundHeight) {
      const Particle landed = p;
      p.age = p.lifetime;
      landDroplet(landed, onFire);
    }
  }
  std::erase_if(particles_, [this](const Particle& p) {
    if (p.age < p.lifetime) return false;
    --counts_[static_cast<size_t>(p.kind)];
    return true;
  });

  // This frame's carries go into the spare list, which then changes places
  // with the last frame's: both keep their storage.
  std::vector<Carry>& carry = carryScratch_;
  carry.clear();
  const float effectsScale = effectsRateScale();
  for (const EmitterItem& e : emitters) {
    const Key key{e.object.index(), e.system};
    const auto last = std::lower_bound(emitCarry_.begin(), emitCarry_.end(), key,
                                       [](const Carry& c, const Key& k) { return c.key < k; });
    float rate = e.rate;
    // Fewer, larger tongues than the game's emitter sends; a lower level
    // sends fewer still. A jet sends a denser stream than its emitter.
    if (e.look == ParticleLook::Flame) rate *= 0.1f + 0.15f * effectsScale;
    if (e.look == ParticleLook::Water) rate *= 0.8f + 1.2f * effectsScale;
    float due = (last != emitCarry_.end() && last->key == key ? last->due : 0.0f) + rate * dt;
    const int whole = static_cast<int>(due);
    due -= static_cast<float>(whole);
    switch (e.look) {
      case ParticleLook::Flame: emitFire(e, whole); break;
      case ParticleLook::Water: emitWater(e, whole); break;
      case ParticleLook::Plain: {
        const float len = glm::length(e.direction);
        const Vec3 forward = len > 1e-6f ? e.direction / len : kForward;
        for (int i = 0; i < whole; ++i) {
          Particle p;
          p.position = e.origin;
          const Vec3 spread{random(), random(), random()};
          p.velocity = glm::normalize(forward + spread * kParticleSpread) * e.speed;
          p.color = e.color;
          p.lifetime = std::max(0.05f, e.lifetime);
          p.age = 0.0f;
          if (!spawn(p)) break;
        }
        break;
      }
    }
    carry.push_back({key, std::min(due, 1.0f), e.origin, e.look});
  }
  std::sort(carry.begin(), carry.end(), [](const Carry& a, const Carry& b) { return a.key < b.key; });
  // Flames that burnt last frame and no longer do: the fire is out.
  auto now = carry.begin();
  for (const Carry& before : emitCarry_) {
    while (now != carry.end() && now->key < before.key) ++now;
    if (before.look == ParticleLook::Flame && (now == carry.end() || now->key != before.key)) putOut(before.origin);
  }
  emitCarry_.swap(carry);
}

}  // namespace fc::frontend
