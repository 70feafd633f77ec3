/*
 * Registers the behaviour under its class name, with no fields.
 */
#include "input/camerakontrol.h"

namespace fc {

const ClassInfo& camerakontrol::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<camerakontrol>("camerakontrol").build();
  return info;
}

}  // namespace fc
