#include "app/test_scene.h"

#include "app/test_behaviours.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc::testing {
namespace {

void buildScene0(Engine& engine) {
  GameObject& controller = engine.createObject("Controller");
  Counter& counter = controller.addComponent<Counter>();

  GameObject& panel = engine.createObject("Panel");
  panel.addComponent<Image>().setFillAmount(0.5f);
  panel.getComponent<Image>()->color = Color{1.0f, 0.0f, 0.0f, 0.5f};
  panel.transform().setPosition(Vec3{1.0f, 2.0f, 3.0f});
  GameObject& label = engine.createObject("Label", &panel);
  label.addComponent<Text>().text = "Ready";
  counter.partner = panel.ref();

  GameObject& button = engine.createObject("Button");
  button.addComponent<Button>().onClick.push_back(Binding{refOf(counter), "Add", Value{5}});

  GameObject& toggle = engine.createObject("Toggle");
  toggle.addComponent<Toggle>().onValueChanged.push_back(Binding{refOf(counter), "Arm", {}, true});

  GameObject& pad = engine.createObject("Pad");
  auto& rect = pad.addComponent<RectTransform>();
  rect.anchoredPosition = Vec2{200.0f, 100.0f};
  rect.size = Vec2{100.0f, 50.0f};
  pad.addComponent<PadReader>();
  auto& hold = pad.addComponent<PointerBindings>();
  hold.onPointerDown.push_back(Binding{refOf(counter), "Add", Value{1}});
  hold.onPointerUp.push_back(Binding{refOf(counter), "Add", Value{100}});

  GameObject& bay = engine.createObject("Bay");
  bay.addComponent<BoxCollider>().isTrigger = true;
  bay.addComponent<Sensor>();

  GameObject& truck = engine.createObject("Truck");
  truck.setTag("Player");
  truck.addComponent<BoxCollider>();

  GameObject& hidden = engine.createObject("Hidden");
  hidden.addComponent<Text>().text = "secret";
  hidden.setActive(false);

  engine.createObject("Ads").addComponent<AdWatcher>();

  engine.createObject("TwinA").addComponent<Twin>().id = 1;
  engine.createObject("TwinB").addComponent<Twin>().id = 2;
}

void buildScene1(Engine& engine) {
  engine.createObject("Other").addComponent<Counter>().count = 7;
}

}  // namespace

void registerTestScenes(Engine& engine) {
  engine.registerScene(0, buildScene0);
  engine.registerScene(1, buildScene1);
}

}  // namespace fc::testing
