#pragma once
// Lets a widget show or hide a scene object: buttons that open and close
// panels bind to `SetActive` of the switch on the panel itself. The switch
// can be called while its object is hidden, which is how a panel is opened.
#include "platform/behaviour.h"

namespace fc {

class ActiveSwitch : public Behaviour {
  FC_BEHAVIOUR(ActiveSwitch)

 public:
  void SetActive(bool active);
  bool takesPointer() const override { return false; }
};

}  // namespace fc
