#pragma once
// The vehicle physics and controls package as game code sees it: a controller
// on each drivable vehicle, the global on-screen driving-control layout and the
// dashboard display. The driving model sits behind these: the vehicle driver
// (platform/vehicle_driver.h) turns a controller's inputs into motion, the
// driving input (platform/driving_input.h) and the steering wheel
// (platform/steering_wheel.h) fill the inputs, the specs of the game's fire
// engines are in platform/vehicle_spec.h.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"

namespace fc {

class Text;

// Per-vehicle controller: engine on or off, the driver's inputs and the speed
// limiter. With the engine off the vehicle gets no drive force; its brakes
// still work.
class VehicleController final : public ClonedComponent<VehicleController> {
 public:
  void startEngine();
  void stopEngine();
  bool engineRunning() const { return engineRunning_; }

  // Driver inputs; throttle and brake in 0..1, steering in -1..1 (kept there).
  void setThrottle(float t);
  void setBrake(float b);
  void setSteering(float s);
  float throttle() const { return throttle_; }
  float brake() const { return brake_; }
  float steering() const { return steering_; }

  // The speed limiter caps the forward speed at the setup's limiter speed
  // (VehicleSpec::limiterKmh) while engaged, as it is unless lifted. The
  // driving input lifts it for an emergency run.
  void setSpeedLimiter(bool engaged) { speedLimiter_ = engaged; }
  bool speedLimiter() const { return speedLimiter_; }

 private:
  bool engineRunning_ = true;
  bool speedLimiter_ = true;
  float throttle_ = 0.0f;
  float brake_ = 0.0f;
  float steering_ = 0.0f;
};

// On-screen driving-control layouts, by the package's own numbering.
enum class DrivingControlLayout { TouchButtons = 0, Tilt = 1, SteeringWheel = 2 };

// The global control layout, one per application; an engine service
// (`engine.service<DrivingControls>()`).
class DrivingControls {
 public:
  void setLayout(DrivingControlLayout layout) { layout_ = layout; }
  DrivingControlLayout layout() const { return layout_; }

 private:
  DrivingControlLayout layout_ = DrivingControlLayout::TouchButtons;
};

// What the dashboard shows of the driven vehicle.
struct DashboardReading {
  float speedKmh = 0.0f;  // along the vehicle, forwards or backwards
  bool reverse = false;   // reverse is engaged
  bool limited = false;   // the speed limiter holds the vehicle at its speed
  friend bool operator==(const DashboardReading&, const DashboardReading&) = default;
};

// The dashboard display on the driving panel; it shows the driven vehicle's
// speed while enabled (Component::setEnabled switches it; the vehicle driver
// leaves a disabled display alone, so it keeps the last reading it showed).
class DashboardDisplay final : public ClonedComponent<DashboardDisplay> {
 public:
  // The text the reading is written into (readoutText); none keeps it unseen.
  Ref<Text> readout;

  void show(const DashboardReading& reading);
  const DashboardReading& shown() const { return shown_; }
  float shownSpeed() const { return shown_.speedKmh; }

  // "42 km/h"; "R 6 km/h" in reverse; "40 km/h limit" while the limiter
  // holds the speed. Whole km/h, never "-0".
  static std::string readoutText(const DashboardReading& reading);

 private:
  DashboardReading shown_;
  std::string written_;  // the readout's text as last written, so it is only rebuilt when it changes
};

}  // namespace fc
