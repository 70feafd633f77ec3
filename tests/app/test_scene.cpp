/*
 * Builds two small scenes with known values for script runs to read and drive. registerTestScenes
 * gives the engine one builder for each scene index. In scene 0 several widgets act on a single
 * Counter through bindings that name its operations as text, so the Counter is made first and the
 * names must match its class table. Script expectations repeat the numbers set here, so both have
 * to change together.
 */
#include "app/test_scene.h"

#include "app/test_behaviours.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/vehicle.h"

namespace fc::testing {
namespace {

void buildScene0(Engine& engine) {
  GameObject& controller = engine.createObject("Controller");
  Counter& counter = controller.addComponent<Counter>();

  GameObject& panel = engine.createObject("Panel");
  panel.addComponent<Image>().setFillAmount(0.5f);
  panel.getComponent<Image>()->color = Color{1.0f, 0.0f, 0.0f, 0.5f};
  panel.transform().setPosition(Vec3{1.0f, 2.0f, 3.0f});
  // As a child of Panel, Label is destroyed along with it.
  GameObject& label = engine.createObject("Label", &panel);
  label.addComponent<Text>().text = "Ready";
  counter.partner = panel.ref();

  GameObject& button = engine.createObject("Button");
  button.addComponent<Button>().onClick.push_back(Binding{refOf(counter), "Add", Value{5}});

  GameObject& toggle = engine.createObject("Toggle");
  // The binding stores no argument, unlike the button's 5, because Arm has to receive the toggle's
  // own new state.
  toggle.addComponent<Toggle>().onValueChanged.push_back(Binding{refOf(counter), "Arm", {}, true});

  GameObject& pad = engine.createObject("Pad");
  auto& rect = pad.addComponent<RectTransform>();
  rect.anchoredPosition = Vec2{200.0f, 100.0f};
  rect.size = Vec2{100.0f, 50.0f};
  pad.addComponent<PadReader>();
  auto& hold = pad.addComponent<PointerBindings>();
  // The amounts differ so that count shows which event came: from 0, a press alone gives 1 and a
  // press with its release 101.
  hold.onPointerDown.push_back(Binding{refOf(counter), "Add", Value{1}});
  hold.onPointerUp.push_back(Binding{refOf(counter), "Add", Value{100}});
  hold.onPointerEnter.push_back(Binding{refOf(counter), "Arm", Value{true}});
  hold.onPointerExit.push_back(Binding{refOf(counter), "Arm", Value{false}});

  GameObject& bay = engine.createObject("Bay");
  // Sensor counts only colliders tagged "Player", which here means Truck. Truck starts 5 units
  // away along x, so enters is still 0 when the scene begins.
  bay.addComponent<BoxCollider>().isTrigger = true;
  bay.addComponent<Sensor>();

  GameObject& truck = engine.createObject("Truck");
  truck.setTag("Player");
  truck.addComponent<BoxCollider>();
  truck.addComponent<Rigidbody>().constraints = Constraints::FreezeAll;
  truck.addComponent<VehicleController>();
  truck.transform().setPosition(Vec3{5.0f, 0.0f, 0.0f});
  truck.transform().setLocalScale(Vec3{2.0f, 2.0f, 2.0f});

  // Things a script reads besides behaviours: a sound, an emitter, a turned
  // lamp with a material and an animator, a sprite with a caption, a bar.
  GameObject& speaker = engine.createObject("Speaker");
  auto& audio = speaker.addComponent<AudioSource>();
  audio.clip = std::make_shared<AudioClip>(AudioClip{"siren", 44100, {}});
  audio.volume = 0.25f;
  audio.play();
  // Switched off so that the emitter starts silent and `emitting` reads false.
  engine.createObject("Hose").addComponent<ParticleSystem>().playOnAwake = false;
  GameObject& beacon = engine.createObject("Beacon", &truck);
  beacon.transform().setLocalPosition(Vec3{0.0f, 1.0f, 2.0f});
  beacon.transform().setLocalEulerDegrees(Vec3{10.0f, 200.0f, 0.0f});
  auto& mesh = beacon.addComponent<MeshRenderer>();
  mesh.material.color = Color{0.0f, 0.0f, 1.0f, 1.0f};
  mesh.material.textureOffset = Vec2{0.25f, 0.5f};
  beacon.addComponent<Animator>().setEnabled(false);
  GameObject& marking = engine.createObject("Marking");
  // The sprite and the Text share one object so that a colour query has to choose between them.
  marking.addComponent<SpriteRenderer>().color = Color{0.0f, 1.0f, 0.0f, 0.5f};
  marking.addComponent<Text>().text = "P";
  GameObject& slider = engine.createObject("Slider");
  slider.addComponent<RectTransform>().hangFrom(Vec2{0.0f}, Vec2{300.0f, 200.0f}, Vec2{200.0f, 20.0f});
  slider.addComponent<Scrollbar>().setValue(0.25f);
  engine.createObject("Quitter").addComponent<QuitNote>();
  engine.createObject("Plate").addComponent<InputField>().onEndEdit.push_back(
      Binding{refOf(counter), "Rename", {}, true});

  GameObject& hidden = engine.createObject("Hidden");
  hidden.addComponent<Text>().text = "secret";
  // Made inactive only after its text is set; scripts can still find it and read the text.
  hidden.setActive(false);

  engine.createObject("Ads").addComponent<AdWatcher>();

  // The ids differ so that a script can tell which of the two it has reached.
  engine.createObject("TwinA").addComponent<Twin>().id = 1;
  engine.createObject("TwinB").addComponent<Twin>().id = 2;
}

// The count of 7 differs from the 0 that scene 0 starts with, so reading it shows that the scene
// has really changed.
void buildScene1(Engine& engine) {
  engine.createObject("Other").addComponent<Counter>().count = 7;
}

}  // namespace

void registerTestScenes(Engine& engine) {
  engine.registerScene(0, buildScene0);
  engine.registerScene(1, buildScene1);
}

}  // namespace fc::testing
