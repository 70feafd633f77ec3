#pragma once
// How far a following camera gives way to something in its way: pulled in
// toward the vehicle, or moved up over or down under what stands around it.
// The distance leaves its rest at 0 fast (but never in one jump) as soon as
// more is needed, holds a moment once less would do, and then comes back
// slowly: a tree passing between does not snap the picture in or out, and a
// row of trees does not make it pump. It may lie on either side of 0 (a rise
// or a drop); a change to the other side is a need, met fast.
namespace fc::app {

struct GiveWaySettings {
  float growPerSecond = 18.0f;   // share of the missing distance made up per second, continuously
  float fastestGrow = 30.0f;     // metres per second
  float holdSeconds = 0.6f;      // after the distance last grew, before it shrinks
  float shrinkPerSecond = 1.5f;  // share of the spare distance given back per second, continuously
  float fastestShrink = 4.0f;    // metres per second
};

class GiveWay {
 public:
  explicit GiveWay(GiveWaySettings settings = {}) : settings_(settings) {}

  // One frame of `seconds` in which `wanted` metres are needed (the sign
  // says which way). `urgent`: the present distance will not do at all (the
  // camera sees nothing from there), so even less is made up fast. Returns
  // the distance given way this frame.
  float update(float wanted, float seconds, bool urgent = false);
  // Gives way at once by what is needed (a camera just placed).
  float place(float wanted);
  // Never more than `most` nor below 0 (what is there to give way shrank).
  void limit(float most);

  float value() const { return value_; }
  const GiveWaySettings& settings() const { return settings_; }

 private:
  GiveWaySettings settings_;
  float value_ = 0.0f;
  float held_ = 0.0f;  // seconds since the distance last grew
};

}  // namespace fc::app
