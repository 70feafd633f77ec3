#pragma once
// Visual effect components: particle emitters, animators, sprite colour,
// material texture offset and the look of drawn objects.
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace fc {

class ParticleSystem final : public ClonedComponent<ParticleSystem> {
 public:
  float startSpeed = 5.0f;
  float emissionRate = 30.0f;
  float lifetime = 1.0f;
  Color color = colors::kWhite;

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

class Animator final : public ClonedComponent<Animator> {
 public:
  std::string animation;  // what the front end plays while enabled
};

class SpriteRenderer final : public ClonedComponent<SpriteRenderer> {
 public:
  Color color = colors::kWhite;
  Vec2 size{1.0f, 1.0f};
};

struct Material {
  std::string texture;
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
