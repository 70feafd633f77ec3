/*
 * Registers the class under its own name and applies one local-space rotation per update call.
 */
#include "input/wind_rot.h"

#include "platform/transform.h"

namespace fc {

const ClassInfo& wind_rot::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<wind_rot>("wind_rot").build();
  return info;
}

void wind_rot::update() { transform().rotateLocal(kUp, kDegreesPerFrame); }

}  // namespace fc
