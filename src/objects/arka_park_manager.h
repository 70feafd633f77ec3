#pragma once
// The rear sensor of the parking bay, which also holds the whole bay's state
// and runs the parking timer. When both sensors are covered the timer counts
// whole seconds; at three the drive ends: the vehicle is braked and the
// interface switches to the water phase. Leaving either sensor cancels it.
//
// Every timer runs on this behaviour, whichever sensor started it, so stopping
// this behaviour's sequences stops them all. Several may run at once; they all
// count into the one `sayarci`.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/task.h"

namespace fc {

class GameManager;

class ArkaParkManager : public Behaviour {
  FC_BEHAVIOUR(ArkaParkManager)

 private:
  Ref<GameManager> gameManager;

 public:
  ObjectRef ParkAlani;        // the bay marking (sprite renderer)
  int sayarci = 0;            // whole seconds counted by the timer
  bool ArkaPark = false;      // the vehicle is inside the rear sensor
  bool OnPark = false;        // the vehicle is inside the front sensor
  bool ParkEdildiMi = false;  // both sensors covered and the timer started

  static constexpr int kSecondsToPark = 3;
  static constexpr Color kOneSensor = colors::kBlue;
  static constexpr Color kBothSensors = colors::kGreen;
  static constexpr Color kLeft = colors::kWhite;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  // The parking timer; the caller starts it.
  Task ParkSayac();
  void ParkSayacBaslat();
  void ParkSayacDurdur();

  // The stay step shared by both sensors: blue for one covered, green for both.
  void showCoverage();
  void colourMarking(Color c);

 private:
  void handOver();
};

}  // namespace fc
