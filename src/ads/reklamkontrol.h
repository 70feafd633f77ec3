#pragma once
// The ad controller (being filled in: only what other classes call so far).
#include "platform/behaviour.h"

namespace fc {

class reklamkontrol : public Behaviour {
 public:
  void showBanner();
};

}  // namespace fc
