/*
 * Publishes SetActive as a named operation and forwards each call to the object that carries the
 * switch.
 */
#include "scenes/active_switch.h"

#include "platform/game_object.h"

namespace fc {

const ClassInfo& ActiveSwitch::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<ActiveSwitch>("ActiveSwitch").op("SetActive", &ActiveSwitch::SetActive).build();
  return info;
}

void ActiveSwitch::SetActive(bool active) { gameObject().setActive(active); }

}  // namespace fc
