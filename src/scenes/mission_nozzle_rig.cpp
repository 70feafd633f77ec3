// The nozzle rig: the object the controller puts on the mission's camera
// anchor and moves with the nozzle buttons. Its camera (turned by the look
// joystick) carries the spray and the nozzle tip, so water goes where the
// player looks. The rescue basket rides on the rig itself, ahead of it at the
// building face, so raising and sliding the rig brings the basket to a cat.
// The water ball template waits, switched off through its holder, for the
// cannon to clone it.
#include "input/camerakontrol.h"
#include "input/follow.h"
#include "objects/platform_kurtar.h"
#include "platform/physics.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"

namespace fc::mission_scene {

namespace {

// The mission sites place every cat where a basket this far ahead of the rig,
// and this large, reaches it.
static_assert(kBasketReach == city::kBasketReach);
static_assert(kBasketSize / 2 - city::kBasketSlack >= 0.4f, "a cat at the edge of the slack still overlaps the basket");

constexpr Color kBoomColour{0.85f, 0.85f, 0.2f, 1.0f};
constexpr Color kWaterColour{0.45f, 0.70f, 1.0f, 0.85f};

// The basket on its boom, and the rescue volume round it (the basket and boom
// are platform controls: shown only in missions with a cat to rescue). The basket rides in the middle
// of the nozzle camera's view, so it is an open cage, a floor and rails, that
// the building and its objectives show through.
GameObject& addBasket(Engine& e, GameObject& rig) {
  GameObject& platform = scene::marker(e, &rig, "PlatformKontrol 0");
  platform.setActive(false);
  scene::mesh(e, &platform, "Boom", {MeshShape::Box, {0.0f, -1.5f, kBasketReach / 2}, {0.25f, 0.2f, kBasketReach},
                                     kBoomColour});
  GameObject& basket = scene::marker(e, &platform, "Basket", {0.0f, -1.0f, kBasketReach});
  constexpr Vec3 kCage{2.0f, 0.9f, 1.4f};
  constexpr float kBar = 0.08f;
  scene::mesh(e, &basket, "Floor", {MeshShape::Box, {0.0f, -kCage.y / 2, 0.0f}, {kCage.x, kBar, kCage.z}, kBoomColour});
  for (float z : {-kCage.z / 2, kCage.z / 2})
    scene::mesh(e, &basket, "Rail", {MeshShape::Box, {0.0f, kCage.y / 2, z}, {kCage.x, kBar, kBar}, kBoomColour});
  for (float x : {-kCage.x / 2, kCage.x / 2}) {
    scene::mesh(e, &basket, "Rail", {MeshShape::Box, {x, kCage.y / 2, 0.0f}, {kBar, kBar, kCage.z}, kBoomColour});
    for (float z : {-kCage.z / 2, kCage.z / 2})
      scene::mesh(e, &basket, "Post", {MeshShape::Box, {x, 0.0f, z}, {kBar, kCage.y, kBar}, kBoomColour});
  }
  // The rescue volume rides on the basket without being part of the rig: in a
  // mission that ends with a rescue the finish puts the rig away at the very
  // press of the rescue button, and the volume must still be there at the next
  // physics step to take the cat out of the scene. It takes only cats, and
  // there are none beside the rig's place in missions without them.
  GameObject& place = scene::marker(e, &platform, "Rescue Point", {0.0f, 0.0f, kBasketReach});
  GameObject& volume = scene::marker(e, nullptr, "PlatformKurtar", place.transform().position());
  auto& trigger = volume.addComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = Vec3{kBasketSize};
  volume.addComponent<PlatformKurtar>();
  volume.addComponent<Follow>().target = refOf(place.transform());
  return platform;
}

// The water ball: a small sphere tagged "Su" that fires count as hits. It is
// a trigger, so a ball thrown from above the parked engine passes through the
// engine and the ground and is only ever noticed by what it enters.
void addWaterBall(Build& b) {
  GameObject& holder = scene::marker(b.engine, &b.controllerObject, "Templates");
  holder.setActive(false);
  GameObject& ball = scene::mesh(b.engine, &holder, "SuTopu",
                                 {MeshShape::Sphere, Vec3{0.0f}, Vec3{2.0f * kWaterBallRadius}, kWaterColour});
  ball.setTag("Su");
  ball.addComponent<Rigidbody>().mass = kWaterBallMass;
  auto& collider = ball.addComponent<SphereCollider>();
  collider.radius = kWaterBallRadius;
  collider.isTrigger = true;
  b.gm.SuTopu = ball.ref();
}

}  // namespace

void buildNozzleRig(Build& b) {
  const city::MissionSite& first = city::cityLayout().missions.front();
  GameObject& rig = scene::marker(b.engine, nullptr, "FpsKameraKonum", first.anchor.position);
  rig.transform().setLocalRotation(first.anchor.rotation());
  rig.setActive(false);
  b.gm.FpsKameraKonum = rig.ref();

  GameObject& camera = scene::marker(b.engine, &rig, "Nozzle Camera");
  camera.addComponent<camerakontrol>();
  scene::mesh(b.engine, &camera, "Nozzle", {MeshShape::Cylinder, {0.35f, -0.45f, 0.9f}, {0.18f, 0.9f, 0.18f},
                                            {0.8f, 0.8f, 0.82f, 1.0f}, {90.0f, 0.0f, 0.0f}});

  GameObject& spray = scene::marker(b.engine, &camera, "WaterPS", {0.35f, -0.45f, 1.4f});
  spray.setActive(false);
  auto& particles = spray.addComponent<ParticleSystem>();
  particles.playOnAwake = false;
  particles.startSpeed = 0.0f;
  particles.emissionRate = 80.0f;
  particles.lifetime = 1.5f;
  particles.color = kWaterColour;
  particles.look = ParticleLook::Water;
  b.gm.WaterPS = spray.ref();

  // Balls appear one unit above the tip: at the camera's height, a metre ahead.
  b.gm.HortumUcuSuNoktasi = scene::marker(b.engine, &camera, "HortumUcuSuNoktasi", {0.0f, -1.0f, 1.0f}).ref();

  b.gm.PlatformKontrol.push_back(addBasket(b.engine, rig).ref());
  addWaterBall(b);
}

}  // namespace fc::mission_scene
