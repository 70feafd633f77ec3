#pragma once
// The component kinds a script names after an object (`expect enabled
// "ArkaPark" Collider`, `expect field "WaterPS" ParticleSystem.isEmitting`):
// the engine's components by their class names, each with the state a script
// reads from it, and behaviours by their class names.
#include <optional>
#include <string>
#include <string_view>

#include "platform/class_info.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace fc::script {

// The first component of that kind on the object, or null. `Collider` is any
// collider and `Renderer` a mesh or a sprite renderer; any other name is an
// engine component class or a behaviour class.
Component* findComponent(const GameObject& object, std::string_view kind);

// A field of the first component of `kind` on the object. `hasComponent`
// tells whether there is one; none is returned when the kind has no such
// field. Every kind has `enabled`; vectors and colours read as arrays of
// floats; a behaviour class reads that behaviour's reflected field.
std::optional<FieldView> componentField(const GameObject& object, std::string_view kind, std::string_view field,
                                        bool& hasComponent);

// The engine component kinds, for messages ("Animator, AudioSource, …").
std::string componentKindList();
// The fields of an engine component kind, for messages ("enabled, isEmitting, …").
std::string componentFieldList(std::string_view kind);

}  // namespace fc::script
