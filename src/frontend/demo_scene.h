#pragma once
// A scene for trying the window without the game: a ground plane, a few dozen
// static blocks, a vehicle-like object driving in a circle with a blinking
// beacon and a water jet, a parking-bay marking, and a canvas with a radial
// gauge, a fuel bar, texts in several languages, a button, a hold button, a
// toggle and a scrollbar. The widget places are fixed (kDemo… below) so the
// screenshot check knows where to look.
#include "platform/math.h"

namespace fc {
class Engine;
}

namespace fc::frontend::demo {

constexpr int kDemoSceneIndex = 0;

// Canvas rectangles (reference 1280 x 720, y up), as min corner and size.
struct DemoRect {
  Vec2 min;
  Vec2 size;
};
inline constexpr DemoRect kGauge{{60.0f, 460.0f}, {200.0f, 200.0f}};        // radial fill 0.75, green
inline constexpr DemoRect kButton{{1040.0f, 60.0f}, {200.0f, 90.0f}};       // blue button
inline constexpr DemoRect kHoldButton{{800.0f, 60.0f}, {200.0f, 90.0f}};    // orange hold button
inline constexpr DemoRect kToggle{{60.0f, 60.0f}, {220.0f, 60.0f}};          // toggle, on
inline constexpr DemoRect kFuelBar{{360.0f, 640.0f}, {400.0f, 40.0f}};      // horizontal fill 0.5, yellow
inline constexpr DemoRect kScrollbar{{360.0f, 60.0f}, {360.0f, 30.0f}};
inline constexpr DemoRect kTitle{{360.0f, 540.0f}, {800.0f, 80.0f}};
inline constexpr Color kGaugeColor{0.1f, 0.85f, 0.2f, 1.0f};
inline constexpr Color kButtonColor{0.1f, 0.3f, 0.95f, 1.0f};
inline constexpr Color kHoldColor{1.0f, 0.55f, 0.0f, 1.0f};
inline constexpr Color kFuelColor{1.0f, 0.9f, 0.1f, 1.0f};

// Registers the demo scene under kDemoSceneIndex.
void registerDemoScene(Engine& engine);

}  // namespace fc::frontend::demo
