/*
 * Builds a garage in code and gives tests a fixture to open it, drive it and look inside. The
 * builder creates the objects, hands the manager references to them and records raw pointers to
 * the same objects in GarageScene, so a test can see what the manager did. The fixture registers
 * that builder with the engine and puts in a store that counts backups. A test must open the
 * garage before it uses the manager or the recorded pointers, which are null or empty until the
 * builder has run.
 */
#pragma once
// A garage scene skeleton built in code: four showroom vehicles, the five
// slot arrays (24/32/36/20/28 entries, each vehicle's block under its vehicle
// model so a hidden vehicle hides its parts), nine item boxes, three modify
// toggles, lock overlays for missions 1..24, three quality labels, the wallet
// and price texts, the loading panel and bar, and a showroom camera with a
// target. Scene 0 builds it; scene 1 is an empty mission scene to load into.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/memory_store.h"
#include "garage/garage_manager.h"
#include "garage/menu_camera.h"
#include "garage/parts_catalogue.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "progress/keys.h"
#include "support/test_context.h"

namespace fc::testing {

// A memory store that counts the backups the garage asks for.
class CountingStore final : public ProgressStore {
 public:
  // Reads and writes pass straight through to the memory store; only backups are counted.
  int32_t getInt(std::string_view key) const override { return inner_.getInt(key); }
  void setInt(std::string_view key, int32_t value) override { inner_.setInt(key, value); }
  std::string getString(std::string_view key) const override { return inner_.getString(key); }
  void setString(std::string_view key, std::string_view value) override { inner_.setString(key, value); }
  // The request is counted and goes no further, so the inner store never sees it.
  void backup() override { ++backups; }
  int backups = 0;

 private:
  MemoryStore inner_;
};

// Raw pointers into one scene build; valid until the scene is replaced.
struct GarageScene {
  GarageManager* manager = nullptr;
  MenuCamera* camera = nullptr;
  GameObject* cameraTarget = nullptr;
  GameObject* buyBtn = nullptr;
  GameObject* nextBtn = nullptr;
  GameObject* prevBtn = nullptr;
  GameObject* adPanel = nullptr;
  GameObject* partsPanel = nullptr;
  GameObject* loadPanel = nullptr;
  GameObject* modifyPanel = nullptr;
  GameObject* partsContent = nullptr;
  Button* play = nullptr;
  Button* modify = nullptr;
  Text* price = nullptr;
  Text* wallet = nullptr;
  Text* screenTitle = nullptr;
  Text* partsTitle = nullptr;
  Image* loadBar = nullptr;
  AudioSource* music = nullptr;
  AudioSource* uiSound = nullptr;
  std::vector<GameObject*> vehicles;
  // Indexed by category, then by slot, with the same numbering as the manager's own arrays.
  std::array<std::vector<GameObject*>, parts::kCategoryCount> slots;
  std::vector<GameObject*> boxes;
  std::vector<GameObject*> locks;
  std::vector<Image*> icons;
  std::vector<Text*> qualityLabels;
  std::vector<Toggle*> toggles;
  std::vector<AudioClipRef> musicTracks;
  AudioClipRef click;

  // Indices of the active entries (own flag) of a slot array.
  std::vector<int> activeSlots(int category) const {
    // The own flag ignores the parents, so the parts of a hidden vehicle are listed too if they
    // are switched on themselves.
    std::vector<int> out;
    for (size_t i = 0; i < slots[static_cast<size_t>(category)].size(); ++i)
      if (slots[static_cast<size_t>(category)][i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  int shownVehicle() const {
    // The count tells one shown vehicle from several: with vehicles 1 and 2 both active the result
    // is -1, the same as with none, so a test for a given index also proves that the others are
    // hidden.
    int shown = -1, count = 0;
    for (size_t v = 0; v < vehicles.size(); ++v)
      if (vehicles[v]->activeSelf()) {
        shown = static_cast<int>(v);
        ++count;
      }
    return count == 1 ? shown : -1;
  }
};

// Every call makes a new clip, so two clips of the same name are still different objects when
// their handles are compared.
inline AudioClipRef makeClip(std::string name) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  return c;
}

inline void buildGarageScene(Engine& e, GarageScene& s) {
  // The lists below are only appended to, so a second build must start from an empty record.
  // Otherwise it would keep pointers into the old scene ahead of the new ones.
  s = GarageScene{};
  auto obj = [&e](std::string name, GameObject* parent = nullptr) -> GameObject& {
    return e.createObject(std::move(name), parent);
  };

  GameObject& controller = obj("GarageManager");
  GarageManager& m = controller.addComponent<GarageManager>();
  s.manager = &m;

  // Returns the object and, if asked, also hands out its Button, since some manager fields take
  // the object and others the component.
  auto button = [&](const char* name, Button** out) {
    GameObject& g = obj(name);
    Button& b = g.addComponent<Button>();
    if (out) *out = &b;
    return &g;
  };
  auto text = [&](const char* name) {
    GameObject& g = obj(name);
    return &g.addComponent<Text>();
  };

  s.buyBtn = button("BuyBtn", nullptr);
  s.nextBtn = button("Sonrakibtn", nullptr);
  s.prevBtn = button("Oncekibtn", nullptr);
  s.adPanel = &obj("ReklamPanel");
  s.adPanel->setActive(false);
  s.partsPanel = &obj("ParcalarPanel");
  s.partsPanel->setActive(false);
  s.loadPanel = &obj("LoadPanel");
  s.loadPanel->setActive(false);
  button("PlayBtn", &s.play);
  button("ModifyBTN", &s.modify);
  s.price = text("AracFiyatText");
  s.wallet = text("ParaText");
  s.screenTitle = text("MekanText");
  s.partsTitle = text("PartsText");

  // From here the manager gets references to the very objects recorded above. A new field needs
  // both halves: the pointer for the test and the reference for the manager.
  m.BuyBtn = s.buyBtn->ref();
  m.Sonrakibtn = s.nextBtn->ref();
  m.Oncekibtn = s.prevBtn->ref();
  m.ReklamPanel = s.adPanel->ref();
  m.ParcalarPanel = s.partsPanel->ref();
  m.LoadPanel = s.loadPanel->ref();
  m.PlayBtn = refOf(s.play);
  m.ModifyBTN = refOf(s.modify);
  m.AracFiyatText = refOf(s.price);
  m.ParaText = refOf(s.wallet);
  m.MekanText = refOf(s.screenTitle);
  m.PartsText = refOf(s.partsTitle);

  // Vehicles, and each vehicle's block of every slot array under its model.
  for (int v = 0; v < parts::kVehicleCount; ++v) {
    GameObject& vehicle = obj("Arac" + std::to_string(v));
    s.vehicles.push_back(&vehicle);
    m.Araclar.push_back(vehicle.ref());
  }
  // The position in this list is the category number passed to blockSize and arrayLength, so the
  // order must match theirs. Swapping two entries would fill each array with the other's number of
  // parts.
  std::array<std::vector<ObjectRef>*, parts::kCategoryCount> arrays = {&m.Egzozlar, &m.Korumalar, &m.Guneslikler,
                                                                      &m.Aksesuar, &m.Sirenler};
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    // Both lookups are dereferenced unchecked, which relies on every category below kCategoryCount
    // having a value.
    const int block = *parts::blockSize(c);
    for (int slot = 0; slot < *parts::arrayLength(c); ++slot) {
      // Integer division finds the owner: with a block of 6, slots 0 to 5 go under vehicle 0 and
      // slot 7 under 7 / 6 = 1. The vehicles must exist by now, as they become the parents.
      GameObject& part = obj("part" + std::to_string(c) + "_" + std::to_string(slot),
                             s.vehicles[static_cast<size_t>(slot / block)]);
      // The part is added to both lists in the same step, so one index means the same part in the
      // test and in the manager.
      s.slots[static_cast<size_t>(c)].push_back(&part);
      arrays[static_cast<size_t>(c)]->push_back(part.ref());
    }
  }

  s.modifyPanel = &obj("ModifyPanel0");
  m.ModfiyPaneller.push_back(s.modifyPanel->ref());
  for (int i = 0; i < 3; ++i) {
    GameObject& icon = obj("HedefIcon" + std::to_string(i));
    s.icons.push_back(&icon.addComponent<Image>());
    m.HedefIconlar.push_back(icon.ref());
  }
  for (int i = 0; i < 9; ++i) {
    GameObject& box = obj("Kutu" + std::to_string(i));
    s.boxes.push_back(&box);
    m.Kutular.push_back(box.ref());
  }
  for (int k = 0; k < 24; ++k) {
    // Names count from 1 but the list from 0: the lock of mission 5 is entry 4.
    GameObject& lock = obj("Kilit" + std::to_string(k + 1));
    s.locks.push_back(&lock);
    m.Levelkilitleri.push_back(lock.ref());
  }

  GameObject& music = obj("AnaSes");
  s.music = &music.addComponent<AudioSource>();
  m.AnaSes = refOf(s.music);
  for (int i = 0; i < 3; ++i) s.musicTracks.push_back(makeClip("track" + std::to_string(i)));
  // The manager gets the same clips the test keeps, so a test can tell which track was chosen by
  // comparing handles.
  m.Sesler = s.musicTracks;

  for (int i = 0; i < 3; ++i) {
    GameObject& g = obj("ModifyToggle" + std::to_string(i));
    Toggle& t = g.addComponent<Toggle>();
    // Sets the starting state without calling change listeners, so building the scene does not
    // count as a user's click.
    t.setIsOnWithoutNotify(true);
    s.toggles.push_back(&t);
    m.ModifyToggle.push_back(refOf(t));
  }
  // One name for each category, in category order.
  m.Iconlar = {"icon_exhaust", "icon_bumper", "icon_sunshade", "icon_accessory", "icon_beacon"};
  s.partsContent = &obj("ParcaContent");
  // The three coordinates differ and none is zero, so a change to one axis can be told from a
  // reset of the whole position.
  s.partsContent->transform().setPosition(Vec3{3.0f, 250.0f, 7.0f});
  m.ParcaContent = refOf(s.partsContent->transform());

  GameObject& bar = obj("LoadBar");
  s.loadBar = &bar.addComponent<Image>();
  s.loadBar->setFillAmount(0.0f);
  m.LoadBar = refOf(s.loadBar);

  for (const char* name : {"Low", "Medium", "High"}) {
    Text* label = text(name);
    // The label shows its own object name, which makes the entries easy to tell apart in a failed
    // check.
    label->text = name;
    s.qualityLabels.push_back(label);
    m.KaliteText.push_back(refOf(label));
  }

  GameObject& ui = obj("Seskaynagi");
  s.uiSound = &ui.addComponent<AudioSource>();
  m.Seskaynagi = refOf(s.uiSound);
  s.click = makeClip("click");
  m.GarageSesler = {s.click};

  s.cameraTarget = &obj("CameraTarget");
  s.cameraTarget->transform().setPosition(Vec3{1.0f, 0.5f, 2.0f});
  GameObject& cam = obj("MenuCamera");
  s.camera = &cam.addComponent<MenuCamera>();
  s.camera->target = refOf(s.cameraTarget->transform());
}

// A test context with the garage as scene 0 and an empty mission scene 1.
class GarageFixture : public ::testing::Test {
 protected:
  // A derived fixture can pass its own settings; they are needed here because the context is built
  // before the constructor body runs.
  explicit GarageFixture(EngineSettings settings = defaultEngineSettings()) : ctx(std::move(settings)) {
    auto owned = std::make_unique<CountingStore>();
    // The pointer is taken before the move, which leaves the owner empty. The engine then owns the
    // store, and this pointer is good only while that store stays in place.
    counting = owned.get();
    ctx.engine().setStore(std::move(owned));
    // The builder refills the scene member on each run, so pointers a test copied out before a
    // reload must be fetched again.
    ctx.engine().registerScene(0, [this](Engine& e) { buildGarageScene(e, scene); });
    ctx.engine().registerScene(1, [](Engine& e) { e.createObject("MissionScene"); });
  }

  // Loads the garage and runs its first frame (the start sequence).
  void openGarage() {
    ctx.engine().loadSceneNow(0);
    // Loading alone is not enough: tests expect the state the start sequence leaves behind, which
    // needs this frame.
    ctx.frames(1);
  }
  ProgressStore& store() { return ctx.store(); }
  Log& log() { return ctx.log(); }
  // The manager pointer is null until the garage has been built, so openGarage must come first.
  GarageManager& gm() { return *scene.manager; }
  // Shows vehicle v as owned, the way browsing would leave it.
  void selectOwnedVehicle(int v) {
    // Vehicle 0 is selected without an ownership entry being written for it.
    if (v > 0) store().setInt(keys::kAracSahip[static_cast<size_t>(v)], 1);
    // Neither call below is given v, so the selection has to be in the store before them.
    store().setInt(keys::kSeciliArac, v);
    gm().AracAcici();
    gm().AracFiyatYazici();
  }

  // Members are destroyed in reverse order, so the raw pointers below go before the engine whose
  // objects they point to.
  TestContext ctx;
  CountingStore* counting = nullptr;
  GarageScene scene;
};

}  // namespace fc::testing
