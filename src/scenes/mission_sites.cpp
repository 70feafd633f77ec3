// The mission sites: one root per mission holding its parking bay (marking and
// two sensors), its fires with the soot they leave on the wall, and its cats
// on their ledges, and one camera anchor
// per mission above the bay, from which the nozzle rig reaches every fire and
// every ledge of that mission. Roots start hidden; the controller shows the
// selected one, so only one bay, and one rear sensor, is live at a time.
#include <string>

#include "objects/arka_park_manager.h"
#include "objects/fire_glow.h"
#include "objects/on_park_manager.h"
#include "objects/yangin_manager.h"
#include "platform/audio.h"
#include "platform/bay_guide.h"
#include "platform/physics.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"

namespace fc::mission_scene {

namespace {

constexpr Color kBayColour{1.0f, 1.0f, 1.0f, 0.85f};

// Flames are drawn unlit as particles; the shapes of a fire are lit like
// everything else, so their colours go above 1 to stay bright on a face in
// shadow: they read as glowing from any side.
constexpr Color kFlameCore{1.0f, 0.85f, 0.25f, 1.0f};
constexpr Color kFlameOuter{1.0f, 0.45f, 0.05f, 1.0f};
constexpr Color kFlameTip{0.95f, 0.2f, 0.02f, 0.9f};
constexpr Color kEmberGlow{2.6f, 1.1f, 0.15f, 1.0f};
constexpr Color kScorch{0.14f, 0.12f, 0.11f, 1.0f};
constexpr Color kSmoke{0.55f, 0.55f, 0.58f, 0.8f};
// The fire's light on the wall and the ground round it.
constexpr Color kFireLight{1.0f, 0.55f, 0.2f, 1.0f};
constexpr float kFireLightRange = 9.0f;

// Cats: a ginger animal (its colour above 1, as it mostly sits on a face in
// shadow) on a dark slate ledge, so it stands out against any facade colour.
constexpr Color kLedgeColour{0.22f, 0.22f, 0.26f, 1.0f};
constexpr Color kCatColour{1.35f, 0.65f, 0.1f, 1.0f};
constexpr Color kCatMuzzle{0.98f, 0.96f, 0.9f, 1.0f};
// The cat's body, sitting on the ledge's top, nose along the ledge.
constexpr Vec3 kCatSize{0.38f, 0.4f, 0.75f};

// Particles leave an emitter along its forward: pitched up 90 degrees an
// emitter sends them up.
constexpr Vec3 kUpward{-90.0f, 0.0f, 0.0f};

GameObject& trigger(Engine& e, GameObject& parent, std::string name, const city::Box& box) {
  GameObject& o = scene::marker(e, &parent, std::move(name), box.centre);
  o.transform().setLocalEulerDegrees({0.0f, box.yawDegrees, 0.0f});
  auto& c = o.addComponent<BoxCollider>();
  c.isTrigger = true;
  c.size = box.size;
  return o;
}

// The bay marking lies flat on the forecourt along the bay (a sprite is drawn
// in its object's ground plane, across by along, so it is only turned to the
// bay's heading), with the guides that lead a driver to it; the two sensors
// across its ends report to the rear sensor's bay state.
void addBay(Engine& e, GameObject& root, const city::ParkingBay& bay) {
  GameObject& marking = scene::marker(e, &root, "ParkAlani", bay.centre);
  marking.transform().setLocalEulerDegrees({0.0f, bay.headingDegrees, 0.0f});
  auto& sprite = marking.addComponent<SpriteRenderer>();
  sprite.size = bay.size;
  sprite.color = kBayColour;
  marking.addComponent<BayGuide>();

  GameObject& rear = trigger(e, root, "ArkaPark", bay.rearSensor);
  rear.addComponent<ArkaParkManager>().ParkAlani = marking.ref();
  GameObject& front = trigger(e, root, "OnPark", bay.frontSensor);
  front.addComponent<OnParkManager>();
}

// One stream of flame: many short-lived, fast-rising particles, so the fire
// flickers without any animation. It burns from the moment it is built.
ParticleSystem& flameStream(GameObject& o, Color colour, float speed, float rate) {
  auto& p = o.addComponent<ParticleSystem>();
  p.color = colour;
  p.startSpeed = speed;
  p.emissionRate = rate;
  p.lifetime = 0.6f;
  p.look = ParticleLook::Flame;
  p.play();
  return p;
}

// A fire on a building face: its hit volume, its sound, the flames (child 0),
// the smoke shown as it goes out (child 1), and the embers glowing at its foot
// (child 2). The scorch mark it leaves on the wall is the mission's, so it
// stays when the fire is gone.
void addFire(Engine& e, GameObject& root, const city::Fire& fire) {
  GameObject& o = scene::marker(e, &root, fire.name, fire.position);
  o.transform().setLocalEulerDegrees({0.0f, fire.yawDegrees, 0.0f});
  auto& volume = o.addComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = fire.size;
  // The fire's own source; it falls silent when the fire goes out.
  scene::audio(o, {}, true, 0.6f);

  // Child 0: a bright core and two outer tongues across the fire's width.
  // Stopping the core stops the tongues with it.
  const float foot = -fire.size.y / 2;
  GameObject& flames = scene::marker(e, &o, "Flames", {0.0f, foot + 0.2f, 0.0f});
  flames.transform().setLocalEulerDegrees(kUpward);
  flameStream(flames, kFlameCore, 5.5f, 110.0f);
  auto& light = flames.addComponent<PointLight>();
  light.color = kFireLight;
  light.range = kFireLightRange;
  flames.addComponent<FireGlow>();
  auto& dying = flames.addComponent<Animator>();
  dying.animation = "flames-die-down";
  dying.setEnabled(false);
  const float side = fire.size.x * 0.3f;
  flameStream(scene::marker(e, &flames, "Tongue Left", {-side, 0.0f, 0.0f}), kFlameOuter, 4.5f, 80.0f);
  flameStream(scene::marker(e, &flames, "Tongue Right", {side, 0.0f, 0.0f}), kFlameOuter, 4.8f, 80.0f);
  flameStream(scene::marker(e, &flames, "Tongue Tip", {0.0f, 0.0f, 0.0f}), kFlameTip, 6.5f, 40.0f);

  // Child 1: smoke. The put-out switches it on and stops its emitter straight
  // away; the cloud of steam a fire leaves as its flames die is the front
  // end's, drawn where the flames were.
  GameObject& smoke = scene::marker(e, &o, "Smoke", {0.0f, foot + 0.5f, 0.0f});
  smoke.setActive(false);
  smoke.transform().setLocalEulerDegrees(kUpward);
  auto& puff = smoke.addComponent<ParticleSystem>();
  puff.color = kSmoke;
  puff.startSpeed = 6.0f;
  puff.emissionRate = 40.0f;
  puff.lifetime = 1.1f;
  puff.playOnAwake = false;

  // Child 2: the glowing bed the flames rise from; it smoulders under the
  // smoke until the fire is taken away.
  scene::mesh(e, &o, "Embers", {MeshShape::Box, {0.0f, foot + 0.15f, 0.0f}, {fire.size.x * 0.9f, 0.3f, 0.5f}, kEmberGlow});
  scene::mesh(e, &o, "Glow", {MeshShape::Cone, {0.0f, foot + 0.65f, 0.0f}, {0.9f, 0.8f, 0.4f}, kEmberGlow});

  o.addComponent<YanginManager>();

  // The soot on the wall behind the fire, a little taller than the flames.
  const Vec3 back = o.transform().rotation() * kForward * -(fire.outFromWall - 0.03f);
  GameObject& scorch = scene::mesh(e, &root, "Scorch " + fire.name.substr(5),
                                   {MeshShape::Box, fire.position + back + Vec3{0.0f, 0.4f, 0.0f},
                                    {fire.size.x * 1.2f, fire.size.y * 1.4f, 0.02f}, kScorch,
                                    {0.0f, fire.yawDegrees, 0.0f}});
  scorch.getComponent<MeshRenderer>()->castShadows = false;
}

// A cat on a ledge that sticks out of the face; the rescue basket collects it.
// It sits side on to the street, so its outline shows: body, head with ears
// and a white muzzle, and a tail curled up behind.
void addCat(Engine& e, GameObject& root, const city::Cat& cat) {
  scene::mesh(e, &root, "Ledge " + cat.name.substr(4),
              {MeshShape::Box, cat.ledge.centre, cat.ledge.size, kLedgeColour, {0.0f, cat.ledge.yawDegrees, 0.0f}});
  GameObject& o = scene::mesh(e, &root, cat.name,
                              {MeshShape::Box, cat.position + Vec3{0.0f, kCatSize.y / 2, 0.0f}, kCatSize, kCatColour,
                               {0.0f, cat.ledge.yawDegrees, 0.0f}});
  o.setTag("cat");
  o.addComponent<BoxCollider>().size = kCatSize;
  GameObject& head = scene::mesh(e, &o, "Head", {MeshShape::Sphere, {0.0f, 0.3f, 0.4f}, Vec3{0.34f}, kCatColour});
  for (float x : {-0.09f, 0.09f})
    scene::mesh(e, &head, "Ear", {MeshShape::Cone, {x, 0.2f, 0.0f}, {0.1f, 0.16f, 0.08f}, kCatColour});
  scene::mesh(e, &head, "Muzzle", {MeshShape::Sphere, {0.0f, -0.05f, 0.14f}, {0.16f, 0.12f, 0.1f}, kCatMuzzle});
  scene::mesh(e, &o, "Tail", {MeshShape::Cylinder, {0.0f, 0.3f, -0.48f}, {0.07f, 0.55f, 0.07f}, kCatColour,
                              {-30.0f, 0.0f, 0.0f}});
}

}  // namespace

void buildSites(Build& b) {
  const city::CityLayout& city = city::cityLayout();
  GameObject& anchors = scene::marker(b.engine, nullptr, "GCamKonumlar");
  for (const city::MissionSite& site : city.missions) {
    GameObject& root = scene::marker(b.engine, nullptr, site.name);
    root.setActive(false);
    addBay(b.engine, root, site.bay);
    for (const city::Fire& fire : site.fires) addFire(b.engine, root, fire);
    for (const city::Cat& cat : site.cats) addCat(b.engine, root, cat);
    b.gm.Gorevler.push_back(root.ref());

    GameObject& anchor = scene::marker(b.engine, &anchors, "Camera Anchor " + std::to_string(site.index),
                                       site.anchor.position);
    anchor.transform().setLocalRotation(site.anchor.rotation());
    anchor.setActive(false);
    b.gm.GCamKonumlar.push_back(anchor.ref());
  }
}

}  // namespace fc::mission_scene
