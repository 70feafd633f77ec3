#pragma once
// Simulates the particles of the scene's emitters on the CPU: each emitting
// ParticleSystem spawns emissionRate particles a second at its object, moving
// along the object's forward direction at startSpeed with a little spread and
// falling under gravity; particles fade out over their lifetime and outlive an
// emitter that stops.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

// How an emitted particle moves: it leaves along the emitter's forward turned
// by a random share (up to kParticleSpread on each axis) and falls under
// kParticleGravity.
inline constexpr float kParticleGravity = 9.81f;
inline constexpr float kParticleSpread = 0.15f;

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  Color color;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.3f;
};

// The world box that holds every particle of an emitter at `origin` sending
// them along `direction` at `speed`, each living `lifetime` seconds.
struct ParticleReach {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};
ParticleReach particleReach(Vec3 origin, Vec3 direction, float speed, float lifetime);

class ParticleSim {
 public:
  void update(Engine& engine, float dt);
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  // Each emitter's share of a particle not yet sent, by its object's index and
  // its own address, in key order.
  using Carry = std::pair<std::pair<uint32_t, const void*>, float>;
  std::vector<Carry> emitCarry_, carryScratch_;
  std::vector<Particle> particles_;
  uint32_t seed_ = 0x9e3779b9u;
  float random();  // -1..1
};

}  // namespace fc::frontend
