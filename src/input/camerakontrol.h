#pragma once
// A placeholder some camera objects carry: its start and per-frame steps do
// nothing.
#include "platform/behaviour.h"

namespace fc {

class camerakontrol : public Behaviour {
  FC_BEHAVIOUR(camerakontrol)

 public:
  void start() override {}
  void update() override {}
};

}  // namespace fc
