#pragma once
// Scenes for the script runner's tests. Scene 0: a controller, a panel with an
// image and a label, a button, a toggle and a hold pad bound to it, a trigger
// bay with a sensor, a tagged truck, an inactive object and two twins.
// Scene 1: one controller whose count starts at 7.
namespace fc {
class Engine;
}

namespace fc::testing {

void registerTestScenes(Engine& engine);

}  // namespace fc::testing
