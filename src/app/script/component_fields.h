#pragma once
// Fields of the engine's components as a script reads them
// (`expect field "WaterPS" ParticleSystem.isEmitting == true`): for each
// component kind, its state under the name the component gives it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/class_info.h"
#include "platform/game_object.h"

namespace fc::script {

// The field of the first component of `kind` on the object: none when the
// object has no such component (`hasComponent` false) or the kind no such
// field. Vectors and colours read as arrays of floats. A behaviour class as
// the kind reads that behaviour's reflected field.
std::optional<FieldView> componentField(const GameObject& object, std::string_view kind, std::string_view field,
                                        bool& hasComponent);

// The field names of a component kind, for messages; empty for an unknown kind.
std::string componentFieldList(std::string_view kind);

}  // namespace fc::script
