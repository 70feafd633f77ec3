#pragma once
// Visual effect components: particle emitters, animators, sprite colour,
// material texture offset and the look of drawn objects.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace fc {

// What an emitter's particles are, so that the front end draws them as such:
// plain dots, flames (with the embers and smoke a fire gives off) or water
// (droplets that splash where they land and hiss into steam on a fire).
enum class ParticleLook : uint8_t { Plain, Flame, Water };

class ParticleSystem final : public ClonedComponent<ParticleSystem> {
 public:
  float startSpeed = 5.0f;
  float emissionRate = 30.0f;
  float lifetime = 1.0f;
  Color color = colors::kWhite;
  ParticleLook look = ParticleLook::Plain;
  // The front end throws the particles this many times startSpeed: the
  // nozzle's droplets fly as fast as the water balls, while the game's own
  // spray speed paces the jet's dying down after the button is let go.
  float drawSpeedScale = 1.0f;

  void play() { emitting_ = true; }
  // Stops emitting for this system and the systems on its children; particles
  // already emitted live out their lifetime.
  void stop();
  bool isEmitting() const { return emitting_; }
  // Starts emitting as soon as the object is created (scene set-up).
  bool playOnAwake = true;

 private:
  bool emitting_ = false;
  friend class Engine;
};

// A light that colours what is near it: a fire's warm glow, a beacon's flash.
// Only the front end reads it (as light on the ground and on nearby faces);
// the game's rules never do.
class PointLight final : public ClonedComponent<PointLight> {
 public:
  Color color = colors::kWhite;
  float range = 6.0f;      // metres out to which its light has faded away
  float intensity = 1.0f;  // 0 is off; a flashing beacon or a flickering fire changes it
};

class Animator final : public ClonedComponent<Animator> {
 public:
  std::string animation;  // what the front end plays while enabled
};

class SpriteRenderer final : public ClonedComponent<SpriteRenderer> {
 public:
  Color color = colors::kWhite;
  Vec2 size{1.0f, 1.0f};
};

// What a drawn surface is, so that the renderer shades it as such: a
// building's windows, a road's asphalt, a body's paint highlight come from the
// kind and the surface's place in the world, not from image files.
enum class Surface : uint8_t {
  Plain,     // its colour, lit
  Facade,    // a building's wall: rows of windows by floor, from world position
  Roof,      // a flat roof or a canopy's top
  Road,      // asphalt (markings are decals of their own, drawn above it)
  Pavement,  // paving slabs and kerbs
  Grass,     // lawns and park ground
  Paint,     // a vehicle's body: glossy, with a highlight of the sun
  Glass,     // a vehicle's or a shop's windows: dark, reflects the sky
  Metal,     // chrome, ladders, pumps
  Rubber,    // tyres: dark and dull
  Glow,      // lit by itself: beacons, signs, lamp heads
};

struct Material {
  std::string texture;
  Surface surface = Surface::Plain;
  Color color = colors::kWhite;
  Vec2 textureOffset{0.0f};
};

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane, Cone };

// What the front end draws for an object: a shape in its local space.
// `isStatic` geometry is batched by the renderer.
class MeshRenderer final : public ClonedComponent<MeshRenderer> {
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.0f};
  Vec3 offset{0.0f};
  Material material;
  bool isStatic = false;
  bool castShadows = true;
};

}  // namespace fc
