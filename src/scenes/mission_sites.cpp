// The mission sites: one root per mission holding its parking bay (marking and
// two sensors), its fires and its cats on their ledges, and one camera anchor
// per mission above the bay, from which the nozzle rig reaches every fire and
// every ledge of that mission. Roots start hidden; the controller shows the
// selected one, so only one bay, and one rear sensor, is live at a time.
#include <string>

#include "objects/arka_park_manager.h"
#include "objects/on_park_manager.h"
#include "objects/yangin_manager.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"

namespace fc::mission_scene {

namespace {

constexpr Color kBayColour{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kLedgeColour{0.55f, 0.55f, 0.58f, 1.0f};
constexpr Color kCatColour{0.95f, 0.6f, 0.2f, 1.0f};
// The cat's body, sitting on the ledge's top.
constexpr Vec3 kCatSize{0.35f, 0.4f, 0.7f};

GameObject& trigger(Engine& e, GameObject& parent, std::string name, const city::Box& box) {
  GameObject& o = scene::marker(e, &parent, std::move(name), box.centre);
  o.transform().setLocalEulerDegrees({0.0f, box.yawDegrees, 0.0f});
  auto& c = o.addComponent<BoxCollider>();
  c.isTrigger = true;
  c.size = box.size;
  return o;
}

// The bay marking lies flat on the ground along the bay; the two sensors
// across its ends report to the rear sensor's bay state.
void addBay(Engine& e, GameObject& root, const city::ParkingBay& bay) {
  GameObject& marking = scene::marker(e, &root, "ParkAlani", bay.centre + Vec3{0.0f, 0.03f, 0.0f});
  marking.transform().setLocalEulerDegrees({90.0f, bay.headingDegrees, 0.0f});
  auto& sprite = marking.addComponent<SpriteRenderer>();
  sprite.size = bay.size;
  sprite.color = kBayColour;

  GameObject& rear = trigger(e, root, "ArkaPark", bay.rearSensor);
  rear.addComponent<ArkaParkManager>().ParkAlani = marking.ref();
  GameObject& front = trigger(e, root, "OnPark", bay.frontSensor);
  front.addComponent<OnParkManager>();
}

// A fire on a building face: its hit volume, its sound, the flames (child 0)
// and the smoke shown as it goes out (child 1).
void addFire(Engine& e, GameObject& root, const city::Fire& fire) {
  GameObject& o = scene::marker(e, &root, fire.name, fire.position);
  o.transform().setLocalEulerDegrees({0.0f, fire.yawDegrees, 0.0f});
  auto& volume = o.addComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = fire.size;
  // The fire's own source; it falls silent when the fire goes out.
  scene::audio(o, {}, true, 0.6f);

  GameObject& flames = scene::marker(e, &o, "Flames");
  auto& flame = flames.addComponent<ParticleSystem>();
  flame.color = {1.0f, 0.45f, 0.05f, 1.0f};
  flame.startSpeed = 2.0f;
  flame.emissionRate = 60.0f;
  flame.lifetime = 0.8f;
  auto& dying = flames.addComponent<Animator>();
  dying.animation = "flames-die-down";
  dying.setEnabled(false);

  GameObject& smoke = scene::marker(e, &o, "Smoke", {0.0f, 0.5f, 0.0f});
  smoke.setActive(false);
  auto& puff = smoke.addComponent<ParticleSystem>();
  puff.color = {0.35f, 0.35f, 0.38f, 0.8f};
  puff.startSpeed = 1.5f;
  puff.lifetime = 3.0f;
  puff.playOnAwake = false;

  o.addComponent<YanginManager>();
}

// A cat on a ledge that sticks out of the face; the rescue basket collects it.
void addCat(Engine& e, GameObject& root, const city::Cat& cat) {
  scene::mesh(e, &root, "Ledge " + cat.name.substr(4),
              {MeshShape::Box, cat.ledge.centre, cat.ledge.size, kLedgeColour, {0.0f, cat.ledge.yawDegrees, 0.0f}});
  GameObject& o = scene::mesh(e, &root, cat.name,
                              {MeshShape::Box, cat.position + Vec3{0.0f, kCatSize.y / 2, 0.0f}, kCatSize, kCatColour,
                               {0.0f, cat.ledge.yawDegrees, 0.0f}});
  o.setTag("cat");
  o.addComponent<BoxCollider>().size = kCatSize;
  scene::mesh(e, &o, "Head", {MeshShape::Sphere, {0.0f, 0.25f, 0.35f}, Vec3{0.3f}, kCatColour});
  scene::mesh(e, &o, "Tail", {MeshShape::Cylinder, {0.0f, 0.2f, -0.45f}, {0.06f, 0.5f, 0.06f}, kCatColour,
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
