#pragma once
// The runs the handling figures come from: each drives one fire engine on
// the flat test road on the fixed physics step and measures one figure.
namespace fc::testing {

// Seconds from standing to `kmh` on full throttle, limiter engaged; -1 when
// it never gets there.
float secondsToReach(int vehicle, float kmh);
// Metres from `kmh` to a stop on the full brake (the limiter lifted to get
// up to speed); -1 when it never gets there.
float brakingDistanceFrom(int vehicle, float kmh);
// Metres of the circle driven at `kmh` with the steering held full right,
// the speed held on the pedals: the speed over the turn rate once settled.
float turningRadiusAt(int vehicle, float kmh);
// km/h settled at after a long full throttle, with the limiter engaged or
// lifted.
float settledSpeedKmh(int vehicle, bool limiter);

}  // namespace fc::testing
