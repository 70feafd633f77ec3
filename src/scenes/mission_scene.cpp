// The mission scene as a whole: the ad controller, the route guidance and the
// scene's controller, then the mission sites, the vehicles, the city, the
// nozzle rig, the interface and the sounds, each filling its share of the
// controller's fields.
#include "scenes/mission_scene.h"

#include <memory>

#include "ads/reklamkontrol.h"
#include "platform/driving_input.h"
#include "platform/navigation.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"
#include "sdk/navigation/road_guidance_provider.h"

namespace fc {

namespace {

// The controller's sources: the vehicle's (siren, horn, bay beep, finish and
// rescue) rides with the chase anchor, the spray's with the nozzle camera, so
// it is heard only in the water phase.
void buildAudio(mission_scene::Build& b) {
  GameManager& gm = b.gm;
  b.gm.SesKaynagi = refOf(scene::audio(scene::marker(b.engine, gm.AracKonum.get(), "SesKaynagi"), {}));
  GameObject* camera = gm.FpsKameraKonum ? gm.FpsKameraKonum->child(0) : nullptr;
  gm.SuAudio = refOf(scene::audio(scene::marker(b.engine, camera, "SuAudio"), scene::clips::kWater, true));
  gm.Sesler = {scene::namedClip(scene::clips::kBeep), scene::namedClip(scene::clips::kFinish),
               scene::namedClip(scene::clips::kRescue)};
  gm.Siren = scene::namedClip(scene::clips::kSiren);
  gm.Korna = scene::namedClip(scene::clips::kHorn);
  // The horn over a running siren is the same horn, played on the siren's source.
  gm.SirenliKorna = scene::namedClip(scene::clips::kHorn);
}

// The siren is the emergency run: while it is on the driven vehicle's speed
// limiter is lifted. Every change of the switch reaches the driving input,
// the parking bay's switching it off included.
void bindSirenToLimiter(Engine& engine, const GameManager& gm) {
  Toggle* siren = gm.sirenToggle.get();
  auto* input = engine.findObjectOfType<DrivingInput>();
  if (!siren || !input) return;
  siren->onValueChanged.push_back(scene::callWithValue(*input, "LiftLimiter"));
  input->LiftLimiter(siren->isOn());
}

// Route point n is mission n's bay; the route starts from the chase anchor.
void buildGuidance(Engine& engine, const GameManager& gm) {
  auto& guidance = engine.createObject("RouteGuidance").addComponent<RouteGuidance>();
  // The city's road graph and map live as long as the program; the guidance only borrows them.
  const std::shared_ptr<const nav::RoadGraph> graph(std::shared_ptr<const nav::RoadGraph>{}, &city::cityRoadGraph());
  guidance.provider = std::make_shared<nav::RoadGuidanceProvider>(graph, city::cityLayout().routePoints);
  guidance.map = std::shared_ptr<const NavigationMap>(std::shared_ptr<const NavigationMap>{}, &city::cityNavigationMap());
  if (GameObject* anchor = gm.AracKonum.get()) guidance.follow = refOf(anchor->transform());
}

}  // namespace

void buildMissionScene(Engine& engine) {
  // The ad controller wakes before everything else; the controller finds it,
  // the route guidance and the look joystick (made with the interface) by type.
  reklamkontrol& ads = engine.createObject("reklamkontrol").addComponent<reklamkontrol>();

  GameObject& controllerObject = engine.createObject("GameManager");
  GameManager& gm = controllerObject.addComponent<GameManager>();
  // The gauge's normal colour: the green the fuel gauge is drawn in until it runs low.
  gm.BenzinRenk = Color{0.15f, 0.85f, 0.35f, 1.0f};
  // The working array of thrown balls starts with its one empty entry.
  gm.SuToplari = {ObjectRef{}};

  mission_scene::Build b{engine, gm, controllerObject, ads};
  mission_scene::buildSites(b);
  mission_scene::buildVehicles(b);
  mission_scene::buildCity(b);
  mission_scene::buildNozzleRig(b);
  mission_scene::buildInterface(b);
  buildAudio(b);
  bindSirenToLimiter(engine, gm);
  buildGuidance(engine, gm);
}

}  // namespace fc
