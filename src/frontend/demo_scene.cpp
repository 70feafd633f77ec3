/*
 * Builds the demo world in code and keeps it moving. registerDemoScene() hands build() to the
 * engine, which fills the world first, then the vehicle, then the canvas. The order matters: the
 * buttons bind to the vehicle's DemoVehicle component, so that must exist before they do. From
 * then on update() drives the vehicle from the engine's clock, while the bindings reach the horn
 * and the water jet by operation name.
 */
#include "frontend/demo_scene.h"

#include <cmath>

#include "frontend/clip_synth.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::frontend::demo {

namespace {

// Drives its object around a circle and blinks the beacon child; the demo's
// buttons sound the horn and toggle the water jet through it.
class DemoVehicle final : public Behaviour {
  FC_BEHAVIOUR(DemoVehicle)
 public:
  // The nearest blocks begin about 31 units from the middle along either axis, so a circle of 18
  // stays clear of them. A larger radius has to respect the gap left in build().
  float radius = 18.0f;
  float speed = 0.35f;  // radians per second
  // These references are filled in by build() and tested before each use, so a vehicle without a
  // beacon, jet or sound source still drives.
  Ref<MeshRenderer> beacon;
  Ref<ParticleSystem> water;
  Ref<AudioSource> hornSource;
  AudioClipRef hornClip;

  void update() override {
    // The place follows from the total time rather than from steps added up, so the frame rate
    // cannot make the vehicle drift off its circle. At 0.35 radians per second a lap takes about
    // 18 seconds.
    const float a = static_cast<float>(engine().time().time) * speed;
    transform().setPosition(Vec3{radius * std::cos(a), 0.0f, radius * std::sin(a)});
    // Facing along the circle: the tangent of the motion.
    transform().setRotation(lookRotation(Vec3{-std::sin(a), 0.0f, std::cos(a)}));
    if (beacon) {
      // Lit for the first quarter of each half second: at 1.1 s the remainder is 0.1 and the
      // beacon is bright, at 1.3 s it is 0.3 and the beacon is dark.
      const bool on = std::fmod(engine().time().time, 0.5) < 0.25;
      beacon->material.color = on ? Color{1.0f, 0.1f, 0.1f, 1.0f} : Color{0.3f, 0.0f, 0.0f, 1.0f};
    }
  }
  void Horn() {
    if (hornSource) hornSource->playOneShot(hornClip);
  }
  void WaterOn() {
    if (water) water->play();
  }
  void WaterOff() {
    if (water) water->stop();
  }
};

// Lists the methods that can be called by name. The bindings in build() carry the same strings, so
// an operation renamed here must be renamed there too. The table is built once, on the first call.
const ClassInfo& DemoVehicle::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<DemoVehicle>("DemoVehicle")
                                    .op("Horn", &DemoVehicle::Horn)
                                    .op("WaterOn", &DemoVehicle::WaterOn)
                                    .op("WaterOff", &DemoVehicle::WaterOff)
                                    .build();
  return info;
}

MeshRenderer& addMesh(GameObject& o, MeshShape shape, Vec3 size, Color color, bool isStatic, Vec3 offset = Vec3{0.0f}) {
  auto& m = o.addComponent<MeshRenderer>();
  m.shape = shape;
  m.size = size;
  m.offset = offset;
  m.material.color = color;
  m.isStatic = isStatic;
  return m;
}

// Makes a child whose pivot is its bottom-left corner, so that a DemoRect's min and size can be
// used as they stand.
GameObject& widget(Engine& e, const char* name, GameObject& parent, const DemoRect& r) {
  GameObject& o = e.createObject(name, &parent);
  auto& rt = o.addComponent<RectTransform>();
  rt.pivot = Vec2{0.0f};
  rt.anchoredPosition = r.min;  // the canvas root's pivot is its bottom-left corner
  rt.size = r.size;
  return o;
}

// The text gets an object of its own, laid over the whole parent: only the size of r is used, and
// its min is dropped because the place counts from the parent's corner.
Text& label(Engine& e, GameObject& parent, const DemoRect& r, std::string text, float size, Color color) {
  GameObject& o = widget(e, "Label", parent, {Vec2{0.0f}, r.size});
  auto& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  return t;
}

void build(Engine& e) {
  // World.
  GameObject& ground = e.createObject("Ground");
  addMesh(ground, MeshShape::Plane, Vec3{200.0f, 1.0f, 200.0f}, Color{0.35f, 0.45f, 0.3f, 1.0f}, true);
  // Walks a grid of 8 columns by 6 rows. The 4 by 4 cells skipped in the middle leave 32 blocks.
  for (int i = 0; i < 48; ++i) {
    const int gx = i % 8, gz = i / 8;
    if (gx >= 2 && gx <= 5 && gz >= 1 && gz <= 4) continue;  // keep the middle free for the vehicle
    GameObject& b = e.createObject("Block");
    // The remainder spreads the heights over 4, 7, 10, 13 and 16 without random numbers, so each
    // run looks the same: block 3 gives 21 % 5 = 1 and a height of 7.
    const float h = 4.0f + static_cast<float>((i * 7) % 5) * 3.0f;
    // Subtracting 3.5 and 2.5 centres the grid on the origin, and lifting a block by half its
    // height stands it on the ground.
    b.transform().setPosition(Vec3{(static_cast<float>(gx) - 3.5f) * 14.0f, h * 0.5f, (static_cast<float>(gz) - 2.5f) * 14.0f});
    const float shade = 0.55f + 0.08f * static_cast<float>(i % 4);
    addMesh(b, i % 5 == 0 ? MeshShape::Cylinder : MeshShape::Box, Vec3{8.0f, h, 8.0f},
            Color{shade, shade * 0.9f, shade * 0.8f, 1.0f}, true);
  }
  GameObject& bay = e.createObject("ParkingBay");
  bay.transform().setPosition(Vec3{0.0f, 0.0f, 0.0f});
  auto& mark = bay.addComponent<SpriteRenderer>();
  mark.size = Vec2{4.0f, 8.0f};
  mark.color = Color{1.0f, 1.0f, 1.0f, 0.7f};

  // The vehicle: body, cab, beacon, water jet, sounds.
  GameObject& vehicle = e.createObject("Vehicle");
  // The offset raises the body, not the object, whose origin stays at ground level. update() can
  // therefore keep y at 0.
  addMesh(vehicle, MeshShape::Box, Vec3{2.4f, 1.6f, 6.0f}, Color{0.85f, 0.08f, 0.05f, 1.0f}, false, Vec3{0, 1.2f, 0});
  GameObject& cab = e.createObject("Cab", &vehicle);
  addMesh(cab, MeshShape::Box, Vec3{2.3f, 1.2f, 1.6f}, Color{0.9f, 0.9f, 0.95f, 1.0f}, false, Vec3{0, 2.4f, 2.0f});
  GameObject& beacon = e.createObject("Beacon", &vehicle);
  beacon.transform().setLocalPosition(Vec3{0, 3.2f, 2.0f});
  auto& beaconMesh = addMesh(beacon, MeshShape::Sphere, Vec3{0.6f}, Color{1, 0.1f, 0.1f, 1}, false);
  for (int w = 0; w < 4; ++w) {
    GameObject& wheel = e.createObject("Wheel", &vehicle);
    // The remainder picks the side and w < 2 the axle. A height of 0.5 is half the wheel's 1.0
    // across, so it just touches the ground.
    wheel.transform().setLocalPosition(Vec3{w % 2 ? 1.2f : -1.2f, 0.5f, w < 2 ? 2.0f : -2.0f});
    // The quarter turn about Z lays the cylinder on its side, which makes its 0.4 height the
    // wheel's width.
    wheel.transform().setLocalEulerDegrees(Vec3{0, 0, 90});
    addMesh(wheel, MeshShape::Cylinder, Vec3{1.0f, 0.4f, 1.0f}, Color{0.1f, 0.1f, 0.1f, 1}, false);
  }
  GameObject& nozzle = e.createObject("Nozzle", &vehicle);
  nozzle.transform().setLocalPosition(Vec3{0, 2.6f, -1.0f});
  nozzle.transform().setLocalEulerDegrees(Vec3{-25, 90, 0});
  addMesh(nozzle, MeshShape::Cone, Vec3{0.4f, 1.0f, 0.4f}, Color{0.7f, 0.7f, 0.7f, 1}, false);
  auto& jet = nozzle.addComponent<ParticleSystem>();
  jet.startSpeed = 14.0f;
  jet.emissionRate = 60.0f;
  jet.lifetime = 1.2f;
  jet.color = Color{0.6f, 0.8f, 1.0f, 0.8f};
  // The jet runs from the start; the first release of the water button stops it.
  jet.play();
  auto& hum = vehicle.addComponent<AudioSource>();
  hum.clip = synth::engineHum();
  hum.loop = true;
  hum.volume = 0.3f;
  hum.play();
  auto& driver = vehicle.addComponent<DemoVehicle>();
  driver.beacon = refOf(beaconMesh);
  driver.water = refOf(jet);
  // The horn shares the engine hum's source and brings its own clip.
  driver.hornSource = refOf(hum);
  driver.hornClip = synth::horn();

  // The canvas.
  GameObject& canvas = e.createObject("Canvas");
  auto& root = canvas.addComponent<RectTransform>();
  root.pivot = Vec2{0.0f};
  // The same 1280 by 720 that the kDemo rectangles are measured in.
  root.size = Vec2{1280.0f, 720.0f};

  GameObject& gauge = widget(e, "Gauge", canvas, kGauge);
  auto& gaugeImg = gauge.addComponent<Image>();
  gaugeImg.color = kGaugeColor;
  gaugeImg.fillMethod = FillMethod::Radial360;
  gaugeImg.setFillAmount(0.75f);

  GameObject& fuel = widget(e, "FuelBar", canvas, kFuelBar);
  auto& fuelImg = fuel.addComponent<Image>();
  fuelImg.color = kFuelColor;
  fuelImg.fillMethod = FillMethod::Horizontal;
  fuelImg.setFillAmount(0.5f);

  GameObject& title = widget(e, "Title", canvas, kTitle);
  auto& t = title.addComponent<Text>();
  t.text = "Görev 1: Yangın söndür! İtfaiye ğşıçöü — Straße, façade, Łódź";
  t.fontSize = 30.0f;

  GameObject& broken = widget(e, "Broken", canvas, {Vec2{360.0f, 480.0f}, Vec2{800.0f, 50.0f}});
  auto& bt = broken.addComponent<Text>();
  // Broken on purpose: C3 wants a continuation byte, which 28 is not, and FF and FE occur nowhere
  // in UTF-8. The space before "end" also closes the hex escape, which would otherwise swallow the
  // e.
  bt.text = std::string("Bad UTF-8: \xC3\x28 \xFF\xFE end");
  bt.fontSize = 24.0f;
  bt.color = Color{1.0f, 0.9f, 0.8f, 1.0f};

  GameObject& button = widget(e, "HornButton", canvas, kButton);
  button.addComponent<Image>().color = kButtonColor;
  auto& b = button.addComponent<Button>();
  b.onClick.push_back(Binding{refOf(driver), "Horn", {}, false});
  label(e, button, kButton, "Korna", 32.0f, colors::kWhite);

  GameObject& hold = widget(e, "WaterButton", canvas, kHoldButton);
  hold.addComponent<Image>().color = kHoldColor;
  auto& pb = hold.addComponent<PointerBindings>();
  // Press and release are bound apart, so the water runs while the button is held.
  pb.onPointerDown.push_back(Binding{refOf(driver), "WaterOn", {}, false});
  pb.onPointerUp.push_back(Binding{refOf(driver), "WaterOff", {}, false});
  label(e, hold, kHoldButton, "Su (basılı)", 28.0f, colors::kBlack);

  GameObject& toggle = widget(e, "SirenToggle", canvas, kToggle);
  toggle.addComponent<Toggle>().setIsOnWithoutNotify(true);
  label(e, toggle, {Vec2{0.0f}, kToggle.size}, "   Siren", 28.0f, colors::kWhite);

  GameObject& bar = widget(e, "Scrollbar", canvas, kScrollbar);
  bar.addComponent<Scrollbar>().setValue(0.3f);
}

}  // namespace

void registerDemoScene(Engine& engine) { engine.registerScene(kDemoSceneIndex, build); }

}  // namespace fc::frontend::demo
