// GameManager: the water cannon (spray, water balls, slow-down after release),
// the nozzle camera moves and the vehicle anchor.
#include <algorithm>

#include "mission/game_manager.h"
#include "mission/object_access.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "progress/keys.h"

namespace fc {

namespace {
constexpr float kSpraySpeed = 8.0f;
constexpr float kSlowDownStepSeconds = 0.1f;
constexpr float kHalfPeriodSeconds = 0.5f;  // first ball after 0.5 s, then one per two halves
constexpr float kThrowForce = 1000.0f;
constexpr float kBallLifetimeSeconds = 3.0f;
constexpr Vec3 kBallSpawnOffset{0.0f, 1.0f, 0.0f};
constexpr float kCameraSpeed = 2.0f;
constexpr float kCeilingAboveAnchor = 9.0f;
constexpr float kFloorHeight = 2.0f;
constexpr float kSideRange = 10.0f;

// Lower bound when below it, otherwise the smaller of value and upper bound.
float clampToRange(float v, float lo, float hi) { return v < lo ? lo : std::min(v, hi); }
}  // namespace

void GameManager::WaterButtonDown() {
  if (SuAudio) SuAudio->play();
  SuAktif = true;
  mission::setActive(WaterPS, true);
  if (auto* spray = mission::componentOf<ParticleSystem>(WaterPS)) {
    spray->play();
    spray->startSpeed = kSpraySpeed;
    // The drawn droplets fly as fast as a thrown ball leaves the nozzle: the
    // throw's force acts on the ball for one physics step.
    const auto* ball = mission::componentOf<Rigidbody>(SuTopu);
    if (ball && ball->mass > 0.0f)
      spray->drawSpeedScale = kThrowForce / ball->mass * engine().time().fixedDeltaTime / kSpraySpeed;
  }
  startCoroutine(SuTopuAticiRoutine());
}

void GameManager::WaterButtonUp() {
  if (SuAudio) SuAudio->stop();
  SuAktif = false;
  if (auto* spray = mission::componentOf<ParticleSystem>(WaterPS)) spray->startSpeed = kSpraySpeed;
  // A slow-down already running carries on from the restored speed.
  if (!rutin) startCoroutine(SuKis());
}

Task GameManager::SuKis() {
  rutin = true;
  for (;;) {
    co_await WaitSeconds{kSlowDownStepSeconds};
    auto* spray = mission::componentOf<ParticleSystem>(WaterPS);
    if (!spray) break;
    spray->startSpeed -= 1.0f;
    if (SuAktif) {
      spray->startSpeed = kSpraySpeed;
      break;
    }
    if (spray->startSpeed == 0.0f) {
      spray->stop();
      break;
    }
  }
  rutin = false;
}

Task GameManager::SuTopuAticiRoutine() {
  if (!SuAktif) co_return;
  co_await WaitSeconds{kHalfPeriodSeconds};
  for (;;) {
    // The throw does not test the button: a press shorter than the first wait
    // still throws one ball.
    throwWaterBall();
    co_await WaitSeconds{kHalfPeriodSeconds};
    SuToplari.resize(1);
    sayac = 0;
    if (!SuAktif) co_return;
    co_await WaitSeconds{kHalfPeriodSeconds};
  }
}

void GameManager::throwWaterBall() {
  GameObject* original = SuTopu.get();
  GameObject* tip = HortumUcuSuNoktasi.get();
  if (!original || !tip) return;
  // The ball takes the nozzle tip's world rotation; nothing reads it.
  GameObject& ball = engine().instantiate(*original, tip->transform().position() + kBallSpawnOffset,
                                          tip->transform().rotation(), &gameObject());
  if (sayac < 0) sayac = 0;
  if (static_cast<size_t>(sayac) >= SuToplari.size()) SuToplari.resize(static_cast<size_t>(sayac) + 1);
  SuToplari[static_cast<size_t>(sayac)] = ball.ref();
  if (auto* body = ball.getComponent<Rigidbody>()) {
    if (GameObject* spray = WaterPS.get()) body->addForce(spray->transform().forward() * kThrowForce);
  }
  engine().destroy(ball, kBallLifetimeSeconds);
  for (int i = 0; i <= sayac; ++i) SuToplari[static_cast<size_t>(i)] = ObjectRef{};
  ++sayac;
  SuToplari.resize(SuToplari.size() + 1);
}

void GameManager::VerticalUpButton(int state) { VerticalUpOnay = state == 1; }
void GameManager::VerticalDownButton(int state) { VerticalDownOnay = state == 1; }
void GameManager::HroizantalRighButton(int state) { HroizantalRightOnay = state == 1; }
void GameManager::HroizantalLeftButton(int state) { HroizantalLeftOnay = state == 1; }

void GameManager::vehicleAnchorStep() {
  GameObject* anchor = AracKonum.get();
  const ObjectRef vehicle = storedEntry(Araclar, keys::kSeciliArac);
  if (!anchor || !vehicle) return;
  anchor->transform().setPosition(vehicle->transform().position());
  anchor->transform().setRotation(vehicle->transform().rotation());
}

void GameManager::nozzleCameraStep() {
  GameObject* cam = FpsKameraKonum.get();
  if (!cam) return;
  Transform& t = cam->transform();
  const float step = kCameraSpeed * engine().time().deltaTime;
  auto missionAnchor = [this]() -> GameObject* { return storedEntry(GCamKonumlar, keys::kSeciliGorev).get(); };
  auto clampSideways = [&t](const GameObject& anchor) {
    const Vec3 a = anchor.transform().position();
    Vec3 p = t.position();
    p.x = clampToRange(p.x, a.x - kSideRange, a.x + kSideRange);
    p.z = clampToRange(p.z, a.z - kSideRange, a.z + kSideRange);
    t.setPosition(p);
  };

  // Height limits are tested before the move, so one step may pass them.
  if (VerticalUpOnay) {
    if (GameObject* anchor = missionAnchor();
        anchor && t.position().y < anchor->transform().position().y + kCeilingAboveAnchor)
      t.translate(t.up() * step);
  }
  if (VerticalDownOnay && t.position().y > kFloorHeight) t.translate(t.up() * -step);
  if (HroizantalRightOnay) {
    if (GameObject* anchor = missionAnchor()) {
      t.translate(t.right() * step);
      clampSideways(*anchor);
    }
  }
  if (HroizantalLeftOnay) {
    if (GameObject* anchor = missionAnchor()) {
      t.translate(t.right() * -step);
      clampSideways(*anchor);
    }
  }
}

}  // namespace fc
