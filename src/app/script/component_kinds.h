#pragma once
// The component kinds a script names after an object (`expect enabled
// "Bay" Collider`): the engine's switchable components by their class names,
// and behaviours by their class names.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"

namespace fc::script {

// The first component of that kind on the object, or null. `Collider` is any
// collider and `Renderer` a mesh or a sprite renderer; any other name is an
// engine component class or a behaviour class.
Component* findComponent(const GameObject& object, std::string_view kind);

// The engine component kinds, for messages ("Animator, AudioSource, …").
std::string componentKindList();

}  // namespace fc::script
