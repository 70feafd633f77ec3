#pragma once
// Simulates the particles of the scene's emitters on the CPU. A plain emitter
// spawns emissionRate particles a second at its object, moving along the
// object's forward direction at startSpeed with a little spread and falling
// under gravity. A fire's emitters send short-lived tongues of flame that give
// off rising embers and smoke (darker the stronger the fire burns); a water
// jet's droplets fly the arc the water balls fly, splash where they land and
// hiss into steam over a fire. Particles fade out over their lifetime and
// outlive an emitter that stops. The storage is sized once from the quality
// level's effects budget, so steady frames allocate nothing.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "frontend/scene_snapshot.h"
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

enum class ParticleKind : uint8_t { Plain, Flame, Ember, Smoke, Steam, Droplet, Splash };
inline constexpr size_t kParticleKinds = 7;

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  Color color;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.3f;
  ParticleKind kind = ParticleKind::Plain;
  float seed = 0.0f;  // 0..1, varies the drawn shape from one particle to the next
};

// How a particle looks at its age: its half-width in metres and how opaque
// (or, for the glowing kinds, how bright) it is, 0..1.
struct ParticleLookNow {
  float size = 0.0f;
  float opacity = 0.0f;
};
ParticleLookNow particleLookNow(const Particle& p);

// The world box that holds every particle of an emitter at `origin` sending
// them along `direction` at `speed`, each living `lifetime` seconds.
struct ParticleReach {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};
ParticleReach particleReach(Vec3 origin, Vec3 direction, float speed, float lifetime);

// Plain particles have a budget of their own: they are the fountain's and the
// tools' emitters, not the fire and water effects the quality level sizes.
inline constexpr int kMaxPlainParticles = 4000;
// The budget the simulation starts with: the highest level's.
inline constexpr int kDefaultEffectsBudget = 2400;

class ParticleSim {
 public:
  ParticleSim();
  // How many effects particles may be alive at once (the quality level's
  // effectParticles); each kind may take its share of them. Storage grows
  // only when the budget does.
  void setBudget(int effectParticles);
  int budget() const { return budget_; }
  // The most particles of `kind` alive at once under the budget.
  size_t capacity(ParticleKind kind) const;
  // How many of the emitter's rate a fire or a water jet sends at this budget.
  float effectsRateScale() const;

  // Steps the particles and emits from this frame's emitters.
  void update(std::span<const EmitterItem> emitters, float dt);
  // The same, gathering the emitters from the engine's objects.
  void update(Engine& engine, float dt);

  const std::vector<Particle>& particles() const { return particles_; }
  size_t count(ParticleKind kind) const { return counts_[static_cast<size_t>(kind)]; }
  // Seconds simulated so far: the clock the drawn flames flicker by.
  double elapsed() const { return elapsed_; }

 private:
  // Each emitter's share of a particle not yet sent, by its object's index and
  // its own address, in key order; with where it was and what it sent, so
  // that a fire whose flames have gone out leaves a cloud of steam.
  using Key = std::pair<uint32_t, const void*>;
  struct Carry {
    Key key;
    float due = 0.0f;
    Vec3 origin{0.0f};
    ParticleLook look = ParticleLook::Plain;
  };
  bool spawn(const Particle& p);
  void emitFire(const EmitterItem& e, int whole);
  void emitWater(const EmitterItem& e, int whole);
  void landDroplet(const Particle& d, bool onFire);
  void putOut(Vec3 flames);
  std::vector<Carry> emitCarry_, carryScratch_;
  std::vector<Particle> particles_;
  std::vector<EmitterItem> gathered_;
  // Where this frame's flames burn, for the droplets that reach them.
  static constexpr size_t kMaxHotSpots = 32;
  std::array<Vec3, kMaxHotSpots> hotSpots_{};
  size_t hotSpotCount_ = 0;
  std::array<size_t, kParticleKinds> counts_{};
  int budget_ = 0;
  double elapsed_ = 0.0;
  uint32_t seed_ = 0x9e3779b9u;
  float random();  // -1..1
  float random01() { return 0.5f + 0.5f * random(); }
};

}  // namespace fc::frontend
