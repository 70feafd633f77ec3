/*
 * Counts water hits on one fire and, at the fourth, runs putOut to end it. A hit updates the gauge
 * first and the count second, while putOut updates the gauge again with the final count. The
 * flames, the gauge reset and the object's removal follow through delayed calls. The gauge belongs
 * to the controller, so fires sharing that controller write to the same one.
 */
#include "objects/yangin_manager.h"

#include <string>

#include "mission/game_manager.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "progress/keys.h"

namespace fc {

const ClassInfo& YanginManager::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<YanginManager>("YanginManager")
                                    .op("AtesInfoAyarla", &YanginManager::AtesInfoAyarla)
                                    .op("Atesinfosifirla", &YanginManager::Atesinfosifirla)
                                    .op("AtesParticleStop", &YanginManager::AtesParticleStop)
                                    .field("SuSayac", &YanginManager::SuSayac)
                                    .field("gameManager", &YanginManager::gameManager)
                                    .build();
  return info;
}

namespace {

Image* fireGauge(const Ref<GameManager>& gm) { return gm ? gm->Atesinfo.get() : nullptr; }

// Gives null for a missing child as well as a missing component, so callers make a single check.
template <class T>
T* childComponent(const GameObject& object, size_t i) {
  GameObject* c = object.child(i);
  return c ? c->getComponent<T>() : nullptr;
}

}  // namespace

void YanginManager::start() {
  gameManager = refOf(engine().findObjectOfType<GameManager>());
  if (Image* gauge = fireGauge(gameManager)) gauge->setFillAmount(0.0f);
}

void YanginManager::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag() != "Su") return;
  engine().destroy(other.gameObject(), 0.1f);
  // Hits one to three write 0.25, 0.5 and 0.75 from counts 0, 1 and 2. The fourth finds count 3,
  // which writes nothing, and raises it to 4 for putOut to show 1.0.
  if (SuSayac <= 3) {
    AtesInfoAyarla();  // with the count before this hit
    ++SuSayac;
  }
  engine().log().debug(std::to_string(SuSayac));
  if (SuSayac == kHitsToPutOut) putOut();
}

void YanginManager::putOut() {
  AtesInfoAyarla();
  // With the hit volume off no further hit is reported, so the sequence runs once.
  if (auto* hitVolume = gameObject().getComponent<BoxCollider>()) hitVolume->setEnabled(false);
  if (auto* animator = childComponent<Animator>(gameObject(), 0)) animator->setEnabled(true);
  // The flames keep emitting for another second, and FireGlow starts its fade only when they stop.
  invoke("AtesParticleStop", 1.0f);
  if (GameObject* smoke = gameObject().child(1)) {
    smoke->setActive(true);
    if (auto* particles = smoke->getComponent<ParticleSystem>()) particles->stop();
  }
  ProgressStore& store = engine().store();
  // LevelBitir reads the count, so it is written first.
  store.setInt(keys::kSonenAtes, saturatingAdd(store.getInt(keys::kSonenAtes), 1));
  // The delay leaves the full gauge on view for a second before it empties.
  invoke("Atesinfosifirla", 1.0f);
  if (gameManager) gameManager->LevelBitir();
  // Five seconds outlasts both one-second calls above and the 0.6-second glow fade, which need
  // this object to still exist.
  engine().destroy(gameObject(), 5.0f);
  if (auto* sound = gameObject().getComponent<AudioSource>()) sound->stop();
}

void YanginManager::AtesInfoAyarla() {
  Image* gauge = fireGauge(gameManager);
  if (!gauge) return;
  switch (SuSayac) {
    case 0: gauge->setFillAmount(0.25f); break;
    case 1: gauge->setFillAmount(0.5f); break;
    case 2: gauge->setFillAmount(0.75f); break;
    case 4: gauge->setFillAmount(1.0f); break;
    default: break;  // 3 and anything else keep the gauge as it is
  }
}

void YanginManager::Atesinfosifirla() {
  if (Image* gauge = fireGauge(gameManager)) gauge->setFillAmount(0.0f);
}

void YanginManager::AtesParticleStop() {
  if (auto* flames = childComponent<ParticleSystem>(gameObject(), 0)) flames->stop();
}

}  // namespace fc
