/*
 * Builds the mission scene in code and gives tests lookups into the running result. The
 * constructor makes the clips and registers the services and both scenes, but no scene object
 * exists until load() or start(). Loading scene 1 runs build(), which creates the supporting
 * objects and GameManager and fills its fields before the next frame runs its start. The clips and
 * the ads SDK belong to MissionScene and so outlast a reload, while the scene objects are made
 * anew; the lookups therefore search the engine on every call.
 */
#include "mission/mission_scene.h"

#include "ads/reklamkontrol.h"
#include "input/joystick.h"
#include "platform/effects.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

namespace fc::testing {

namespace {
// Only the name is set: tests tell clips apart by their shared pointer and need no sound data.
AudioClipRef clip(std::string name) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  return c;
}

// The number in each object's name is its index in the returned array, so "Gorev7" is entry 7.
std::vector<ObjectRef> array(Engine& e, const std::string& prefix, int count, bool active, GameObject* parent) {
  std::vector<ObjectRef> out;
  for (int i = 0; i < count; ++i) {
    GameObject& g = e.createObject(prefix + std::to_string(i), parent);
    g.setActive(active);
    out.push_back(g.ref());
  }
  return out;
}
}  // namespace

MissionScene::MissionScene(MissionSceneOptions options)
    : options_(options), adsSdk_(std::make_shared<CountingAdsSdk>()) {
  sirenClip = clip("Siren");
  hornClip = clip("Korna");
  sirenHornClip = clip("SirenliKorna");
  waterClip = clip("Su");
  for (int i = 0; i < 3; ++i) effectClips.push_back(clip("Ses" + std::to_string(i)));
  engine().setService<AdsSdk>(adsSdk_);
  engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
  engine().registerScene(0, [](Engine&) {});
  // The callback keeps this, so a MissionScene must stay at the same address for as long as its
  // engine can load scene 1.
  engine().registerScene(1, [this](Engine& e) { build(e); });
}

void MissionScene::load() { engine().loadSceneNow(1); }

void MissionScene::start() {
  load();
  ctx.frames(1);
}

// Missions lie 100 units apart along x, so mission 4 is at (400, 20, 50) and a position identifies
// its mission.
Vec3 MissionScene::anchorPosition(int mission) { return Vec3{100.0f * mission, 20.0f, 50.0f}; }

void MissionScene::build(Engine& e) {
  if (options_.adController) e.createObject("Reklam").addComponent<reklamkontrol>();
  if (options_.navigation) e.createObject("Navigation").addComponent<RouteGuidance>();
  if (options_.joystick) {
    GameObject& camera = e.createObject("NozzleCameraLook");
    // A rotation other than identity, so that a reset of the look camera can be seen.
    camera.transform().setLocalEulerDegrees(Vec3{-30.0f, 45.0f, 0.0f});
    Joystick& stick = e.createObject("Joystick").addComponent<Joystick>();
    stick.Kamera = refOf(camera.transform());
  }

  GameObject& root = e.createObject("GameManager");
  GameManager& gm = root.addComponent<GameManager>();

  gm.Araclar = array(e, "Arac", kVehicles, true, nullptr);
  for (int v = 0; v < kVehicles; ++v) {
    GameObject& vehicle = *gm.Araclar[v].get();
    // Without gravity the vehicles stay at the height they are given, and a test can run many
    // frames without them falling.
    vehicle.addComponent<Rigidbody>().useGravity = false;
    vehicle.addComponent<VehicleController>();
    // Each vehicle has its own place and heading: vehicle 2 is at x = 20, turned 60 degrees.
    vehicle.transform().setPosition(Vec3{10.0f * v, 0.5f, 3.0f});
    vehicle.transform().setEulerDegrees(Vec3{0.0f, 30.0f * v, 0.0f});
  }
  gm.SurusKapat = array(e, "SurusKapat", 3, true, nullptr);
  // One slot holding an empty reference, so code that walks this array meets an entry with no
  // object behind it.
  gm.SuToplari = {ObjectRef{}};
  gm.isiklar = array(e, "Isik", 2 * kVehicles, false, nullptr);
  // All mission roots begin active, so a test that finds a single active one shows that the scene
  // start switched the others off.
  gm.Gorevler = array(e, "Gorev", kMissions, true, nullptr);
  gm.GCamKonumlar = array(e, "GCamKonum", kMissions, true, nullptr);
  for (int m = 0; m < kMissions; ++m) {
    Transform& t = gm.GCamKonumlar[m]->transform();
    t.setPosition(anchorPosition(m));
    t.setEulerDegrees(Vec3{0.0f, 90.0f, 0.0f});
  }
  gm.PlatformKontrol = array(e, "PlatformKontrol", 2, false, nullptr);
  // The index into kPartLengths must match the category numbers in parts(): 0 for Egzozlar up to 4
  // for Sirenler.
  gm.Egzozlar = array(e, "Egzoz", kPartLengths[0], false, nullptr);
  gm.Korumalar = array(e, "Koruma", kPartLengths[1], false, nullptr);
  gm.Guneslikler = array(e, "Guneslik", kPartLengths[2], false, nullptr);
  gm.Aksesuar = array(e, "Aksesuar", kPartLengths[3], false, nullptr);
  gm.Sirenler = array(e, "Siren", kPartLengths[4], false, nullptr);

  auto object = [&e](const char* name, bool active = true) {
    GameObject& g = e.createObject(name);
    g.setActive(active);
    return g.ref();
  };
  gm.AracKonum = object("AracKonum");
  gm.FpsKameraKonum = object("FpsKameraKonum", false);
  gm.ParkSayacpanel = object("ParkSayacpanel", false);
  gm.MapCanvasAk = object("MapCanvasAk");
  gm.SurusControlPanel = object("SurusControlPanel");
  gm.SurusControlPanel->addComponent<DashboardDisplay>();
  gm.SuPanel = object("SuPanel");
  gm.WaterPS = object("WaterPS", false);
  gm.WaterPS->addComponent<ParticleSystem>().startSpeed = 0.0f;
  gm.SuTopu = object("SuTopu");
  gm.SuTopu->setTag("Su");
  gm.SuTopu->addComponent<Rigidbody>().useGravity = false;
  gm.SuTopu->addComponent<SphereCollider>().radius = 0.2f;
  gm.HortumUcuSuNoktasi = object("HortumUcuSuNoktasi");
  gm.HortumUcuSuNoktasi->transform().setPosition(Vec3{1.0f, 3.0f, 2.0f});
  gm.FinishPanel = object("FinishPanel", false);
  gm.KurtarmaBtn = object("KurtarmaBtn", false);
  gm.BenzinOverPanel = object("BenzinOverPanel", false);
  gm.ParaPanel = object("ParaPanel", false);
  gm.ReklamPanel = object("ReklamPanel", false);
  gm.NextBtn = object("NextBtn");
  gm.TutoPanel = object("TutoPanel", false);

  gm.Atesinfo = refOf(e.createObject("Atesinfo").addComponent<Image>());
  gm.Atesinfo->setFillAmount(0.5f);
  Image& target = e.createObject("targeticon").addComponent<Image>();
  target.setEnabled(false);
  gm.targeticon = refOf(target);
  gm.BenzinCircle = refOf(e.createObject("BenzinCircle").addComponent<Image>());
  gm.BenzinCircle->setFillAmount(kFuelStart);
  gm.BenzinCircle->color = colors::kGreen;

  Toggle& toggle = e.createObject("sirenToggle").addComponent<Toggle>();
  // The binding names its method as text, so renaming SirenAcKapaButton would still compile but
  // leave the toggle without its handler.
  toggle.onValueChanged.push_back(Binding{refOf(static_cast<Behaviour&>(gm)), "SirenAcKapaButton", {}, false});
  gm.sirenToggle = refOf(toggle);
  gm.SesKaynagi = refOf(e.createObject("SesKaynagi").addComponent<AudioSource>());
  gm.SuAudio = refOf(e.createObject("SuAudio").addComponent<AudioSource>());
  gm.SuAudio->clip = waterClip;
  gm.SuAudio->loop = true;
  gm.Sesler = effectClips;
  for (int i = 0; i < 2; ++i) gm.Plaka.push_back(refOf(e.createObject("Plaka" + std::to_string(i)).addComponent<Text>()));
  gm.Siren = sirenClip;
  gm.Korna = hornClip;
  gm.SirenliKorna = sirenHornClip;
  gm.FParaText = refOf(e.createObject("FParaText").addComponent<Text>());
  gm.TParatext = refOf(e.createObject("TParatext").addComponent<Text>());
  gm.GiderText = refOf(e.createObject("GiderText").addComponent<Text>());
  gm.ParaText = refOf(e.createObject("ParaText").addComponent<Text>());
  gm.BenzinRenk = Color{0.2f, 0.8f, 0.3f, 1.0f};
}

// Dereferences the search result, so a scene must have been loaded first. A reference kept across
// a reload points at the old GameManager; call this again afterwards.
GameManager& MissionScene::gm() { return *ctx.engine().findObjectOfType<GameManager>(); }
reklamkontrol* MissionScene::ads() { return ctx.engine().findObjectOfType<reklamkontrol>(); }
Joystick* MissionScene::joystick() { return ctx.engine().findObjectOfType<Joystick>(); }
RouteGuidance* MissionScene::navigation() { return ctx.engine().findObjectOfType<RouteGuidance>(); }

const std::vector<ObjectRef>& MissionScene::parts(int category) {
  GameManager& g = gm();
  switch (category) {
    case 0: return g.Egzozlar;
    case 1: return g.Korumalar;
    case 2: return g.Guneslikler;
    case 3: return g.Aksesuar;
    // Category 4 lands here, and so does any number outside 0 to 4.
    default: return g.Sirenler;
  }
}

// Indices come out in ascending order. Empty references count as inactive, and only an object's
// own flag is read, not its parent's: flags off, on, on give {1, 2}.
std::vector<int> MissionScene::activeIndices(const std::vector<ObjectRef>& array) {
  std::vector<int> out;
  for (size_t i = 0; i < array.size(); ++i)
    if (active(array[i])) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace fc::testing
